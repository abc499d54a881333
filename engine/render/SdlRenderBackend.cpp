/*
 * Collects triangles into one batch and draws it through SDL when the texture, the sampling or the
 * clip changes, or when the frame finishes. Pictures are uploaded the first time a batch needs
 * them and kept by texture address, with a weak reference that tells when the texture has died.
 * Those uploads belong to the current SDL renderer and go when it is replaced.
 */
#include "engine/render/internal/SdlRenderBackend.h"

#include <SDL.h>

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace eng {

// flush hands the batch to SDL by a cast, without converting it, so the two layouts must agree.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color), "Vertex colour offset");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex uv offset");

SdlRenderBackend::~SdlRenderBackend() {
  releaseTextures();
  if (renderer) SDL_DestroyRenderer(renderer);
}

void SdlRenderBackend::setRenderer(SDL_Renderer* value) {
  // Uploads go first: SDL destroys a renderer's textures along with it, and the pointers kept here
  // would then dangle.
  releaseTextures();
  if (renderer) SDL_DestroyRenderer(renderer);
  renderer = value;
  // Used for untextured triangles; textured ones take the blend mode set on their texture in
  // nativeTexture.
  if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::releaseTextures() {
  for (auto& entry : uploaded) {
    if (entry.second.native) SDL_DestroyTexture(entry.second.native);
  }
  uploaded.clear();
}

void SdlRenderBackend::beginFrame(const Color4B& clearColor) {
  batch.clear();
  batchTexture = nullptr;
  batchCount = 0;
  clipEmpty = false;
  if (!renderer) return;
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  SDL_RenderClear(renderer);
}

void SdlRenderBackend::drawTriangles(Texture* texture, bool nearest, const Vertex* vertices,
                                     int vertexCount) {
  if (!renderer || clipEmpty || vertexCount <= 0) return;
  // Drawing with textures A, A, B, A makes three batches, as the order of drawing is kept.
  // Sampling means nothing without a texture, so it does not split solid triangles.
  if (texture != batchTexture || (texture && nearest != batchNearest)) {
    flush();
    batchTexture = texture;
    batchNearest = nearest;
  }
  batch.insert(batch.end(), vertices, vertices + vertexCount);
}

void SdlRenderBackend::setClip(const PixelRect* rect) {
  // What is batched was recorded under the old clip and must be drawn before that changes.
  flush();
  if (!renderer) return;
  // SDL treats an empty clip rectangle as no clipping at all, so an empty clip is kept here.
  clipEmpty = rect && (rect->w <= 0 || rect->h <= 0);
  if (!rect || clipEmpty) {
    SDL_RenderSetClipRect(renderer, nullptr);
    return;
  }
  SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
  SDL_RenderSetClipRect(renderer, &r);
}

void SdlRenderBackend::flush() {
  if (batch.empty() || !renderer) {
    batch.clear();
    return;
  }
  SDL_Texture* native = batchTexture ? nativeTexture(batchTexture) : nullptr;
  if (native)
    SDL_SetTextureScaleMode(native, batchNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  // When the upload failed, the batch is dropped and not counted, rather than drawn as plain
  // colour.
  if (!batchTexture || native) {
    SDL_RenderGeometry(renderer, native, reinterpret_cast<const SDL_Vertex*>(batch.data()),
                       static_cast<int>(batch.size()), nullptr, 0);
    ++batchCount;
  }
  batch.clear();
}

void SdlRenderBackend::finishFrame() {
  flush();
  batchTexture = nullptr;
  lastBatchCount = batchCount;
  // Swept after the flush, so the last batch has already used its texture.
  sweepDeadTextures();
}

SDL_Texture* SdlRenderBackend::nativeTexture(Texture* texture) {
  auto it = uploaded.find(texture);
  if (it != uploaded.end()) {
    // A texture that died and whose address was reused by a new one gets a fresh upload.
    if (it->second.owner.get() == texture) {
      return it->second.native;
    }
    if (it->second.native) SDL_DestroyTexture(it->second.native);
    uploaded.erase(it);
  }
  SDL_Surface* surface = texture->getSurface();
  if (!surface) return nullptr;
  SDL_Texture* native = SDL_CreateTextureFromSurface(renderer, surface);
  if (!native) {
    logAt(LogLevel::Warning, "engine", "texture upload failed: %s", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
  // The weak reference does not keep the texture alive; it lets sweepDeadTextures find the entry
  // once the owner is gone.
  uploaded[texture] = Uploaded{WeakRef<Texture>(texture), native};
  return native;
}

void SdlRenderBackend::sweepDeadTextures() {
  for (auto it = uploaded.begin(); it != uploaded.end();) {
    if (it->second.owner.expired()) {
      if (it->second.native) SDL_DestroyTexture(it->second.native);
      // erase returns the next entry, as the erased iterator can no longer be advanced.
      it = uploaded.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
