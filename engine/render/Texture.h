// A picture held as CPU pixels (RGBA), with its real pixel size. Window backends upload it to the
// GPU on first use; headless runs never need a GPU to know the size. One texture is shared by every
// sprite that shows it (see TextureCache).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

struct SDL_Surface;

namespace eng {

class PictureRows;

// Auto: nearest-neighbour where the picture is drawn magnified two times or more (pixel art at
// scale 4 stays crisp), linear elsewhere (text, pictures at their own size or smaller).
enum class TextureFilter { Auto, Linear, Nearest };

class Texture : public Ref {
 public:
  // Loads an image file; nullptr (and a log line) when it is missing or damaged.
  static Texture* createFromFile(const std::string& path);
  // Takes ownership of the surface (converted to RGBA); nullptr for a null surface.
  static Texture* createFromSurface(SDL_Surface* surface);
  // A width x height texture of one colour (tests and placeholders).
  static Texture* createSolid(int width, int height, const Color4B& color);
  ~Texture() override;

  int getPixelsWide() const { return width; }
  int getPixelsHigh() const { return height; }
  // Size in points (one point per pixel).
  Size getContentSize() const {
    return Size(static_cast<float>(width), static_cast<float>(height));
  }
  void setFilter(TextureFilter value) { filter = value; }
  TextureFilter getFilter() const { return filter; }
  const std::string& getPath() const { return path; }
  // The pixels, in the RGBA8888 pixel format of SDL; owned by the texture.
  SDL_Surface* getSurface() const { return surface; }
  // Colour of one pixel (x right, y down from the top-left corner); transparent outside.
  Color4B getPixel(int x, int y) const;
  // How the picture's rows divide into opaque, clear and see-through stretches, for a backend
  // that draws on the CPU: it copies and skips them instead of blending every pixel, and leaves
  // out what an opaque picture hides. Worked out on first asking (the pixels never change after
  // loading), on the thread that draws the scenes; kept as long as the texture.
  const PictureRows& getRows() const;
  // True when no pixel lets anything behind it show.
  bool isOpaque() const;

 private:
  Texture() = default;
  bool initWithSurface(SDL_Surface* surface);

  SDL_Surface* surface = nullptr;
  int width = 0;
  int height = 0;
  TextureFilter filter = TextureFilter::Auto;
  std::string path;
  mutable std::unique_ptr<PictureRows> rows;
};

}  // namespace eng
