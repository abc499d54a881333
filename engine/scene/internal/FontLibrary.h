// Finds system fonts by name through fontconfig and keeps every opened font for reuse. A name
// that is not installed, and "" (the default font), resolve to the best font that covers
// Japanese. Fonts are read from their files mapped into memory. Process-wide; fonts and their
// mappings stay until the process ends.
#pragma once

#include <cstddef>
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
  struct MappedFile {
    const void* data = nullptr;
    size_t size = 0;
  };

  FontLibrary();
  // The file mapped read-only, or nullptr when it cannot be mapped (then it is read as a file).
  const MappedFile* mapFile(const std::string& file);
  bool ready = false;
  std::map<std::string, std::pair<std::string, int>> files;
  std::map<std::tuple<std::string, int, int>, _TTF_Font*> fonts;
  std::map<std::string, MappedFile> mapped;
};

}  // namespace eng
