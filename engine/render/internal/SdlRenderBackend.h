// The shared part of both backends: draws through an SDL_Renderer with SDL_RenderGeometry,
// batching consecutive triangles of one texture into one call, and keeps the GPU (or software)
// copy of each texture for as long as the texture lives. Subclasses own the renderer's target.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class SdlRenderBackend : public RenderBackend {
 public:
  ~SdlRenderBackend() override;

  void beginFrame(const Color4B& clearColor) override;
  void drawTriangles(Texture* texture, bool nearest, const Vertex* vertices,
                     int vertexCount) override;
  void setClip(const PixelRect* rect) override;
  int getLastBatchCount() const override { return lastBatchCount; }
  // Number of textures with a renderer copy.
  size_t getUploadedTextureCount() const { return uploaded.size(); }

 protected:
  SdlRenderBackend() = default;
  // Takes ownership of the renderer.
  void setRenderer(SDL_Renderer* renderer);
  SDL_Renderer* getRenderer() const { return renderer; }
  // Sends what is batched to the renderer.
  void flush();
  // Finishes the frame's batches; subclasses then present or keep the picture.
  void finishFrame();
  void releaseTextures();

 private:
  struct Uploaded {
    WeakRef<Texture> owner;
    SDL_Texture* native = nullptr;
  };
  SDL_Texture* nativeTexture(Texture* texture);
  void sweepDeadTextures();

  SDL_Renderer* renderer = nullptr;
  std::vector<Vertex> batch;
  Texture* batchTexture = nullptr;
  bool batchNearest = false;
  bool clipEmpty = false;
  int batchCount = 0;
  int lastBatchCount = 0;
  std::unordered_map<const Texture*, Uploaded> uploaded;
};

}  // namespace eng
