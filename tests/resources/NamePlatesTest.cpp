// Pictures that show a character's name show the name the game's texts use. The text drawn on
// each plate is compared by its shape with the game's name set in the font the art is drawn
// with: the ink's width against its height tells two, three and four letters apart. (The
// picker's big picture sets its name over the figure, whose white would blur the measure.)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/UtilHV.h"
#include "resources/ResourceFiles.h"
#include "stage/ResultLogic.h"

using namespace hvtest;

namespace {

constexpr const char* kArtFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

struct Colour {
  int r, g, b;
};
constexpr Colour kWhite{250, 250, 246};
constexpr Colour kPink{244, 140, 170};

// Width over height of the box around the pixels of one colour inside a box of a picture
// (pixels, y down); 0 when there are none.
float inkRatio(SDL_Surface* surface, int x, int y, int w, int h, const Colour& fill) {
  int left = w, right = -1, top = h, bottom = -1;
  const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      const uint8_t* p = pixels + (y + row) * surface->pitch + (x + column) * 4;
      const bool match = p[3] > 200 && std::abs(p[0] - fill.r) < 30 &&
                         std::abs(p[1] - fill.g) < 30 && std::abs(p[2] - fill.b) < 30;
      if (!match) continue;
      left = std::min(left, column);
      right = std::max(right, column);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  if (right < left) return 0;
  return static_cast<float>(right - left + 1) / static_cast<float>(bottom - top + 1);
}

SDL_Surface* loadRgba(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return converted;
}

struct Plate {
  const char* picture;  // with %d for the picture number
  int x, y, w, h;       // where the name stands; w 0 for the whole picture
  Colour fill;
  const char* after;  // text that follows the name on the plate
  bool everyone;      // false: only the four characters of the selection page
};

TEST(NamePlates, ShowTheNamesOfTheGameTexts) {
  if (!std::filesystem::exists(kArtFont)) GTEST_SKIP() << "the art's font is not installed";
  ASSERT_EQ(TTF_WasInit() ? 0 : TTF_Init(), 0);
  TTF_Font* font = TTF_OpenFontIndex(kArtFont, 96, 0);
  ASSERT_NE(font, nullptr) << TTF_GetError();

  const Plate plates[] = {
      {"result_name_%d.png", 0, 0, 0, 0, kWhite, "", true},
      // Inside the plate's frame: the window around it is nearly white too.
      {"select_small_%d.png", 10, 262, 80, 22, kWhite, "", false},
      {"select_lbl_friendship_%d.png", 0, 0, 0, 0, kPink, "とのきずな", false},
  };
  for (const Plate& plate : plates) {
    for (int p = 0; p < Util::PLAYER_COUNT; ++p) {
      if (!plate.everyone && p > Util::PLAYER_MIK) continue;
      const std::string name = ResultLogic::characterName(Util::PLAYER(p)) + plate.after;
      char file[64];
      std::snprintf(file, sizeof file, plate.picture, UtilHV::getPlayerID(Util::PLAYER(p)));
      SCOPED_TRACE(std::string(file) + " should say " + name);

      std::optional<std::filesystem::path> path = findResource(file);
      ASSERT_TRUE(path);
      SDL_Surface* picture = loadRgba(IMG_Load(path->string().c_str()));
      ASSERT_NE(picture, nullptr);
      const int w = plate.w ? plate.w : picture->w;
      const int h = plate.w ? plate.h : picture->h;
      const float shown = inkRatio(picture, plate.x, plate.y, w, h, plate.fill);
      SDL_FreeSurface(picture);

      SDL_Surface* set = loadRgba(TTF_RenderUTF8_Blended(font, name.c_str(), {255, 255, 255, 255}));
      ASSERT_NE(set, nullptr);
      const float expected = inkRatio(set, 0, 0, set->w, set->h, {255, 255, 255});
      SDL_FreeSurface(set);

      ASSERT_GT(expected, 0);
      EXPECT_NEAR(shown / expected, 1.0f, 0.15f)
          << "ink ratio " << shown << ", the name's " << expected;
    }
  }
  TTF_CloseFont(font);
}

}  // namespace
