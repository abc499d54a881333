#include "engine/scene/internal/FontLibrary.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Asks fontconfig for the best match of a pattern; fills file and index when it has one.
bool matchFont(FcPattern* pattern, std::string& file, int& index, bool needJapanese) {
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (!match) return false;
  bool ok = false;
  FcChar8* path = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
    FcCharSet* chars = nullptr;
    bool coversJapanese = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                          FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x6F22);
    if (coversJapanese || !needJapanese) {
      file = reinterpret_cast<const char*>(path);
      int faceIndex = 0;
      if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) != FcResultMatch) faceIndex = 0;
      index = faceIndex;
      ok = true;
    }
  }
  FcPatternDestroy(match);
  return ok;
}

}  // namespace

FontLibrary* FontLibrary::getInstance() {
  static FontLibrary* library = new FontLibrary();
  return library;
}

FontLibrary::FontLibrary() {
  ready = TTF_WasInit() || TTF_Init() == 0;
  if (!ready) logAt(LogLevel::Warning, "engine", "text drawing unavailable: %s", TTF_GetError());
}

std::pair<std::string, int> FontLibrary::findFontFile(const std::string& name) {
  auto known = files.find(name);
  if (known != files.end()) return known->second;
  std::string file;
  int index = 0;
  // Japanese font names end in a weight step "-W0" to "-W9"; a fallback keeps the weight.
  int weight = -1;
  if (name.size() >= 3 && name[name.size() - 3] == '-' && name[name.size() - 2] == 'W' &&
      name.back() >= '0' && name.back() <= '9') {
    int step = name.back() - '0';
    weight = step >= 6 ? FC_WEIGHT_BOLD : step <= 2 ? FC_WEIGHT_LIGHT : FC_WEIGHT_REGULAR;
  }
  static bool fontconfigReady = [] {
    if (!FcInit()) return false;
    // Gives fontconfig's caches back at exit, so leak checks see only real leaks.
    std::atexit([] { FcFini(); });
    return true;
  }();
  if (fontconfigReady) {
    // The game's texts are Japanese: first the named family if it covers Japanese, then the
    // best Japanese-capable font, then anything at all.
    for (int attempt = 0; attempt < 3 && file.empty(); ++attempt) {
      if (attempt == 0 && name.empty()) continue;
      FcPattern* pattern = FcPatternCreate();
      if (attempt < 2 && weight >= 0) FcPatternAddInteger(pattern, FC_WEIGHT, weight);
      if (attempt == 0) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
      }
      if (attempt < 2) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
      matchFont(pattern, file, index, attempt < 2);
      FcPatternDestroy(pattern);
    }
  }
  if (file.empty()) logAt(LogLevel::Warning, "engine", "no font found for \"%s\"", name.c_str());
  files[name] = {file, index};
  return {file, index};
}

_TTF_Font* FontLibrary::getFont(const std::string& name, int pixelSize) {
  if (!ready || pixelSize <= 0) return nullptr;
  auto [file, index] = findFontFile(name);
  if (file.empty()) return nullptr;
  auto key = std::make_tuple(file, index, pixelSize);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  TTF_Font* font = nullptr;
  // From the file mapped into memory: laying out a text reads glyph outlines over and over, and
  // read from the file each read is a seek and a system call.
  if (const MappedFile* mapped = mapFile(file)) {
    SDL_RWops* stream = SDL_RWFromConstMem(mapped->data, static_cast<int>(mapped->size));
    if (stream) font = TTF_OpenFontIndexRW(stream, 1, pixelSize, index);
  }
  if (!font) font = TTF_OpenFontIndex(file.c_str(), pixelSize, index);
  if (!font)
    logAt(LogLevel::Warning, "engine", "font %s not opened: %s", file.c_str(), TTF_GetError());
  fonts[key] = font;
  return font;
}

const FontLibrary::MappedFile* FontLibrary::mapFile(const std::string& file) {
  auto known = mapped.find(file);
  if (known != mapped.end()) return known->second.data ? &known->second : nullptr;
  MappedFile map;
  int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (descriptor >= 0 && fstat(descriptor, &info) == 0 && info.st_size > 0 &&
      info.st_size <= INT32_MAX) {
    void* data =
        mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (data != MAP_FAILED) {
      map.data = data;
      map.size = static_cast<size_t>(info.st_size);
    }
  }
  if (descriptor >= 0) close(descriptor);
  mapped[file] = map;
  return map.data ? &mapped[file] : nullptr;
}

}  // namespace eng
