// Picture sizes are game logic: strips are cut into cells, hit boxes and
// scroll lengths follow the pictures, layouts place parts by their sizes.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "resources/ResourceFiles.h"

using namespace hvtest;

namespace {

struct SizeCase {
  const char* name;
  int width;  // 0: checked by the cell rule only
  int height;
  int cellWidth;  // 0: no strip; otherwise width must be cells x cellWidth
  int cells;
};

PixelSize sizeOf(const std::string& name) {
  std::optional<std::filesystem::path> p = findResource(name);
  if (!p) {
    ADD_FAILURE() << "not built: " << name;
    return {};
  }
  std::optional<PixelSize> s = pngSize(*p);
  if (!s) ADD_FAILURE() << "not a PNG: " << name;
  return s.value_or(PixelSize{});
}

}  // namespace

TEST(PictureSizes, StripsHoldWholeCells) {
  const SizeCase cases[] = {
      {"d700.png", 0, 32, 32, 6},      {"d701.png", 0, 34, 34, 6},
      {"d750.png", 0, 32, 32, 6},      {"d752.png", 0, 32, 32, 6},
      {"d752a.png", 0, 32, 32, 6},     {"d703.png", 0, 32, 32, 6},
      {"d751.png", 0, 32, 32, 6},      {"boss700.png", 0, 40, 40, 4},
      {"d_boss700.png", 0, 40, 40, 4}, {"boss701.png", 0, 56, 48, 4},
      {"d_boss701.png", 0, 56, 48, 4}, {"boss702.png", 0, 56, 48, 4},
      {"d_boss702.png", 0, 56, 48, 4}, {"boss703.png", 0, 32, 32, 5},
      {"d_boss703.png", 0, 32, 32, 5},
  };
  for (const SizeCase& c : cases) {
    PixelSize s = sizeOf(c.name);
    EXPECT_EQ(s.height, c.height) << c.name;
    EXPECT_EQ(s.width, c.cellWidth * c.cells) << c.name;
  }
}

TEST(PictureSizes, DigitStripsHaveTenEqualCells) {
  for (const char* name : {"common_number_1.png", "common_number_2.png", "common_number_3.png"}) {
    PixelSize s = sizeOf(name);
    EXPECT_GT(s.width, 0) << name;
    EXPECT_EQ(s.width % 10, 0) << name;
  }
}

TEST(PictureSizes, EnemiesMatchTheirFlashTwins) {
  for (int n : {700, 701, 702, 704, 705, 706, 708, 711}) {
    std::string body = "m" + std::to_string(n) + ".png";
    PixelSize a = sizeOf(body);
    PixelSize b = sizeOf("d_" + body);
    EXPECT_EQ(a.width, b.width) << body;
    EXPECT_EQ(a.height, b.height) << body;
    EXPECT_LE(a.width, 40) << body << " too big for a stage enemy drawn 4x";
  }
}

TEST(PictureSizes, FixedLayoutSizes) {
  const SizeCase cases[] = {
      // full-frame pictures
      {"back_town.png", 640, 1136, 0, 0},
      {"back_castle.png", 640, 1136, 0, 0},
      {"title_bg.png", 640, 1136, 0, 0},
      {"setting_bg.png", 640, 1136, 0, 0},
      {"request_bg.png", 640, 1136, 0, 0},
      {"game_damage_effect.png", 640, 1136, 0, 0},
      // the boss banner's clipping region is 640 x 234
      {"game_boss_back.png", 640, 234, 0, 0},
      {"game_boss_layer1.png", 640, 234, 0, 0},
      {"game_boss_layer2.png", 640, 234, 0, 0},
      // four stacked column pictures at 4x span the play window's 896 points
      {"7528a.png", 0, 56, 0, 0},
      {"7528b.png", 0, 56, 0, 0},
      // the falling snow and the touch bursts: small flakes (8 to 24 points falling, 16 in a
      // burst); the splash overlay's flake, at scale 2 on a 60-point grid, closes the grid
      {"common_white_snow.png", 32, 32, 0, 0},
      {"splash_snow.png", 48, 48, 0, 0},
  };
  for (const SizeCase& c : cases) {
    PixelSize s = sizeOf(c.name);
    if (c.width) {
      EXPECT_EQ(s.width, c.width) << c.name;
    }
    EXPECT_EQ(s.height, c.height) << c.name;
  }
}

TEST(PictureSizes, StageMaskCoversTheHudStrip) {
  // Hung from the bottom edge, it must hide the map under the 640 x 896 play window.
  PixelSize s = sizeOf("game_stage_mask.png");
  EXPECT_EQ(s.width, 640);
  EXPECT_GE(s.height, 1136 - 896);
}

TEST(PictureSizes, MapsFillThePlayWindowWidthAtScaleFour) {
  for (int k = 0; k < 4; ++k) {
    std::string name = "stage" + std::to_string(k) + ".png";
    PixelSize s = sizeOf(name);
    EXPECT_EQ(s.width, 160) << name;
    EXPECT_GT(s.height * 4, 896 * 4) << name << " gives too short a stage";
  }
}

TEST(PictureSizes, TitleCardsDoNotOverlap) {
  // Free card at bottom(4, Hf/2 - 52); ranking and settings cards at Hf/2 + 50,
  // each reaching 40 points over the free card's side.
  PixelSize f = sizeOf("title_btn_free.png");
  PixelSize r = sizeOf("title_btn_ranking.png");
  PixelSize g = sizeOf("title_btn_setting.png");
  float freeTop = f.height - 52.0f;
  EXPECT_LE(freeTop, f.height / 2.0f + 50 - r.height / 2.0f);
  EXPECT_LE(freeTop, f.height / 2.0f + 50 - g.height / 2.0f);
  EXPECT_GE(320 - f.width / 2.0f - r.width + 40, 0.0f);
  EXPECT_LE(320 + f.width / 2.0f + g.width - 40, 640.0f);
}

TEST(PictureSizes, RecordCaptionsLeaveTheirLowerHalfToTheNumber) {
  // The record window centres each caption on the point where the number under it begins, so
  // any caption pixel in the lower half would be drawn over the digits.
  for (const char* name : {"ranking_lbl_highscore.png", "ranking_highrank.png", "ranking_score.png",
                           "ranking_rank.png", "ranking_playcount.png"}) {
    std::optional<std::filesystem::path> path = findResource(name);
    ASSERT_TRUE(path) << "not built: " << name;
    SDL_Surface* loaded = IMG_Load(path->c_str());
    ASSERT_NE(loaded, nullptr) << name;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr) << name;
    int opaqueBelow = 0;
    for (int y = (rgba->h + 1) / 2; y < rgba->h; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) opaqueBelow += row[x * 4 + 3] != 0;
    }
    EXPECT_EQ(opaqueBelow, 0) << name;
    SDL_FreeSurface(rgba);
  }
}

namespace {

// The first and last columns with a drawn pixel inside a part of a picture (x from its left).
struct Inked {
  int first = -1;
  int last = -1;
};

Inked inkedColumns(const std::string& name, int x0 = 0, int width = -1) {
  Inked inked;
  std::optional<std::filesystem::path> path = findResource(name);
  if (!path) {
    ADD_FAILURE() << "not built: " << name;
    return inked;
  }
  SDL_Surface* loaded = IMG_Load(path->c_str());
  SDL_Surface* rgba =
      loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(loaded);
  if (!rgba) {
    ADD_FAILURE() << "not a picture: " << name;
    return inked;
  }
  if (width < 0) width = rgba->w - x0;
  for (int y = 0; y < rgba->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = x0; x < x0 + width && x < rgba->w; ++x) {
      if (row[x * 4 + 3] < 128) continue;
      if (inked.first < 0 || x - x0 < inked.first) inked.first = x - x0;
      inked.last = std::max(inked.last, x - x0);
    }
  }
  SDL_FreeSurface(rgba);
  return inked;
}

}  // namespace

TEST(PictureSizes, FriendshipCaptionEndsBeforeAThreeDigitNumber) {
  // On the support window the caption hangs right from x 15 and the friendship number (digit
  // strip 2, kern 20) is right-aligned at x 150: the glyph of its first digit of 100 begins
  // two steps and one glyph left of there.
  PixelSize strip = sizeOf("common_number_2.png");
  const int glyph = strip.width / 10;
  const Inked one = inkedColumns("common_number_2.png", glyph, glyph);
  const Inked caption = inkedColumns("select_lbl_friendship.png");
  EXPECT_LT(15 + caption.last, 150 - 2 * (glyph - 20) - glyph + one.first);
}

TEST(PictureSizes, NextLevelCaptionClearsATwoDigitLevel) {
  // The main picker centres the caption at 2/3 of its width right of where the level number
  // begins (digit strip 2, kern 20, left-aligned); 10 is the highest level.
  PixelSize strip = sizeOf("common_number_2.png");
  const int glyph = strip.width / 10;
  const Inked zero = inkedColumns("common_number_2.png", 0, glyph);
  PixelSize caption = sizeOf("select_lbl_nextlv.png");
  const Inked text = inkedColumns("select_lbl_nextlv.png");
  const float captionLeft = 2 * caption.width / 3.0f - caption.width / 2.0f;
  EXPECT_GT(captionLeft + text.first, (glyph - 20) + zero.last);
}

// A bullet's hit box is half its drawn size around its centre, so bullet picture sizes are game
// logic: a new look for a bullet keeps its size.
TEST(PictureSizes, BulletsKeepTheirHitBoxes) {
  const SizeCase cases[] = {
      {"e01.png", 8, 8, 0, 0},     {"e02.png", 8, 8, 0, 0},    {"e03.png", 10, 10, 0, 0},
      {"e11.png", 11, 11, 0, 0},   {"e12.png", 8, 8, 0, 0},    {"e13.png", 6, 12, 0, 0},
      {"e14.png", 14, 14, 0, 0},   {"7001.png", 4, 10, 0, 0},  {"7002a.png", 5, 8, 0, 0},
      {"7002b.png", 5, 8, 0, 0},   {"7003a.png", 8, 5, 0, 0},  {"7003b.png", 8, 5, 0, 0},
      {"7004.png", 6, 14, 0, 0},   {"7005.png", 6, 12, 0, 0},  {"7006.png", 10, 20, 0, 0},
      {"7007.png", 10, 20, 0, 0},  {"7008.png", 7, 7, 0, 0},   {"7011.png", 4, 8, 0, 0},
      {"7012.png", 5, 7, 0, 0},    {"7013.png", 7, 7, 0, 0},   {"7014.png", 6, 6, 0, 0},
      {"7015.png", 5, 14, 0, 0},   {"7016.png", 6, 6, 0, 0},   {"7017.png", 12, 12, 0, 0},
      {"7018.png", 16, 64, 0, 0},  {"7031.png", 4, 9, 0, 0},   {"7036.png", 14, 18, 0, 0},
      {"7501.png", 3, 10, 0, 0},   {"7502.png", 8, 8, 0, 0},   {"7503.png", 4, 14, 0, 0},
      {"7504.png", 5, 5, 0, 0},    {"7505.png", 4, 4, 0, 0},   {"7506.png", 10, 24, 0, 0},
      {"7507.png", 6, 6, 0, 0},    {"7522.png", 6, 10, 0, 0},  {"7523.png", 5, 5, 0, 0},
      {"7524.png", 6, 12, 0, 0},   {"7527.png", 10, 20, 0, 0}, {"7528a.png", 12, 56, 0, 0},
      {"7528b.png", 12, 56, 0, 0},
  };
  for (const SizeCase& c : cases) {
    PixelSize s = sizeOf(c.name);
    EXPECT_EQ(s.width, c.width) << c.name;
    EXPECT_EQ(s.height, c.height) << c.name;
  }
}
