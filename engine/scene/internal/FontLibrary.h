// Finds system fonts by name through fontconfig and keeps every opened font for reuse. A name
// that is not installed, and "" (the default font), resolve to the best font that covers
// Japanese. Process-wide; fonts stay open until the process ends.
#pragma once

#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace eng {

class FontLibrary {
 public:
  static FontLibrary* getInstance();

  // The open font for a name and a pixel size, or nullptr (logged once per name) when no font
  // can be found or opened.
  _TTF_Font* getFont(const std::string& name, int pixelSize);
  // The font file for a name and its face index in that file; empty when none was found.
  std::pair<std::string, int> findFontFile(const std::string& name);

 private:
  FontLibrary();
  bool ready = false;
  std::map<std::string, std::pair<std::string, int>> files;
  std::map<std::tuple<std::string, int, int>, _TTF_Font*> fonts;
};

}  // namespace eng
