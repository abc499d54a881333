/*
 * Checks how a number is drawn from a strip of ten digit pictures: which part of the strip each
 * glyph shows, where the glyphs stand for a given anchor, and what remains after the value
 * changes. The fixture writes the strip before each test, and make() builds a number on it and
 * adds it to the scene. The tests then read the glyph sprites back through the number's first
 * child, by tag or in child order.
 */
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "foundation/WidgetScene.h"
#include "foundation/widgets/WidthVariableNumber.h"

namespace {

class NumberTest : public WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    // Ten cells across 300 by 40 points, so digit d starts at x = 30 * d.
    writePicture("strip.png", 300, 40, {}, 10);
  }

  WidthVariableNumber* make(int value, eng::Vec2 anchor) {
    WidthVariableNumber* number = WidthVariableNumber::create(value, "strip.png", 2, 4, anchor);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void; a null result
    // goes back to the caller.
    EXPECT_NE(number, nullptr);
    if (number != nullptr) scene->addChild(number);
    return number;
  }

  static eng::Node* holder(WidthVariableNumber* number) { return number->getChildren().at(0); }
  // Tags count characters from the left, starting at 0. The result is null where a character has
  // no sprite.
  static eng::Sprite* glyph(WidthVariableNumber* number, int i) {
    return static_cast<eng::Sprite*>(holder(number)->getChildByTag(i));
  }
  static std::vector<float> xs(WidthVariableNumber* number) {
    std::vector<float> positions;
    for (eng::Node* g : holder(number)->getChildren()) positions.push_back(g->getPositionX());
    return positions;
  }
};

TEST_F(NumberTest, GlyphsAreTrimmedCellsAlignedByTheAnchor) {
  WidthVariableNumber* number = make(507, eng::Vec2(0.5f, 0.5f));
  ASSERT_NE(number, nullptr);
  // Each 30 point cell loses 2 on both sides: 5 gives x = 5 * 30 + 2 = 152 and width 26.
  const eng::Rect rects[] = {{152, 0, 26, 40}, {2, 0, 26, 40}, {212, 0, 26, 40}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(glyph(number, i)->getTextureRect(), rects[i]) << i;
    EXPECT_EQ(glyph(number, i)->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
  }
  // Neighbours stand 22 apart, the trimmed width 26 less the overlap of 4.
  EXPECT_EQ(xs(number), (std::vector<float>{-22, 0, 22}));
  // The size counts untrimmed cells: 3 * 30 = 90.
  EXPECT_EQ(number->getContentSize(), eng::Size(90, 40));
  EXPECT_EQ(number->getNum(), 507);

  struct Case {
    int value;
    float anchorX;
    std::vector<float> xs;
  };
  const Case cases[] = {
      {1234, 1.0f, {-66, -44, -22, 0}},
      {1234, 0.0f, {0, 22, 44, 66}},
      {12, 0.5f, {-11, 11}},
      {1234, 0.25f, {0, 0, 0, 0}},
      {0, 0.5f, {0}},
  };
  for (const Case& c : cases) {
    WidthVariableNumber* n = make(c.value, eng::Vec2(c.anchorX, 0.5f));
    EXPECT_EQ(xs(n), c.xs) << c.value << " at " << c.anchorX;
  }
}

TEST_F(NumberTest, NewValuesReplaceEveryGlyph) {
  WidthVariableNumber* number = make(12345, eng::Vec2(0, 0));
  number->setNum(7);
  ASSERT_EQ(holder(number)->getChildrenCount(), 1u);
  EXPECT_EQ(glyph(number, 0)->getTextureRect(), eng::Rect(212, 0, 26, 40));
  EXPECT_EQ(number->getContentSize(), eng::Size(30, 40));

  // No cell for the sign: nothing is drawn for it and nothing is read off the strip.
  number->setNum(-12);
  // The sign still uses up tag 0, so the 2 of "-12" has tag 2.
  EXPECT_EQ(glyph(number, 0), nullptr);
  ASSERT_NE(glyph(number, 2), nullptr);
  EXPECT_EQ(glyph(number, 2)->getTextureRect(), eng::Rect(62, 0, 26, 40));
  for (eng::Node* g : holder(number)->getChildren()) {
    eng::Rect r = static_cast<eng::Sprite*>(g)->getTextureRect();
    // Taken as a digit, '-' would be cell -3 and start at x = -88, off the strip.
    EXPECT_GE(r.getMinX(), 0);
    EXPECT_LE(r.getMaxX(), 300);
  }
}

TEST_F(NumberTest, PopCopiesEveryDigitThenGoes) {
  WidthVariableNumber* number = make(0, eng::Vec2(0.5f, 0.5f));
  number->setOpacity(128);
  number->setNumEffect(345);
  // Three digits and a copy of each; once the steps below have run, only the digits are left.
  EXPECT_EQ(holder(number)->getChildrenCount(), 6u);
  // Fading the number fades its glyphs.
  EXPECT_EQ(glyph(number, 1)->getDisplayedOpacity(), 128);
  step(0.15f);
  step(0.2f);
  step(0);
  EXPECT_EQ(holder(number)->getChildrenCount(), 3u);
}

TEST_F(NumberTest, MissingStripGivesNoNumber) {
  EXPECT_EQ(WidthVariableNumber::create(5, "none.png", 0, 0, eng::Vec2(0, 0)), nullptr);
}

}  // namespace
