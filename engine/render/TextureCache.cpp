/*
 * Maps picture names to shared, reference-counted textures. A request is answered from the map
 * when it can be; otherwise the name is resolved to a path, loaded and stored. The map's own
 * reference lasts until the entry is removed or replaced.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace eng {

TextureCache* TextureCache::getInstance() {
  static TextureCache* cache = new TextureCache();
  return cache;
}

TextureCache::TextureCache() = default;

std::string TextureCache::resolvePath(const std::string& name) const {
  return FileUtils::getInstance()->fullPathForFilename(name);
}

Texture* TextureCache::addImage(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = textures.find(name);
  if (it != textures.end()) return it->second.get();
  std::string path = resolvePath(name);
  if (path.empty()) {
    logAt(LogLevel::Warning, "engine", "picture not found: %s", name.c_str());
    return nullptr;
  }
  Texture* texture = Texture::createFromFile(path);
  // A failed load is not stored, so the next request for the name tries the file again.
  if (!texture) return nullptr;
  // The key is the name as given, not the resolved path, so lookups and removals need the same
  // spelling.
  textures[name] = texture;
  return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
  if (texture) textures[key] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures.find(name);
  return it == textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
  textures.erase(name);
}

void TextureCache::removeAllTextures() {
  textures.clear();
}

}  // namespace eng
