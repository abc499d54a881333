// Keeps one texture per picture name so that thousands of sprites share it. Names are turned
// into file paths through the resource search paths.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
 public:
  static TextureCache* getInstance();

  // The texture for a picture name, loaded on first use; nullptr (and a log line) when missing.
  Texture* addImage(const std::string& name);
  // Registers a texture made elsewhere under a key.
  void addTexture(const std::string& key, Texture* texture);
  Texture* getTextureForKey(const std::string& name) const;
  void removeTextureForKey(const std::string& name);
  void removeAllTextures();
  size_t size() const { return textures.size(); }

  // Maps a picture name to a file path. The default uses the resource search paths when they are
  // available, else the name itself.
  void setPathResolver(std::function<std::string(const std::string&)> resolver);
  std::string resolvePath(const std::string& name) const;

 private:
  TextureCache();
  std::unordered_map<std::string, RefPtr<Texture>> textures;
  std::function<std::string(const std::string&)> resolver;
};

}  // namespace eng
