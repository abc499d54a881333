// Keeps one texture per picture name so that thousands of sprites share it. Names are turned
// into file paths by the resource file lookup, which refuses names that leave the resource
// folders, as it does for every other kind of file.
#pragma once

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

  // The file path of a picture name; "" when it is missing or refused.
  std::string resolvePath(const std::string& name) const;

 private:
  TextureCache();
  std::unordered_map<std::string, RefPtr<Texture>> textures;
};

}  // namespace eng
