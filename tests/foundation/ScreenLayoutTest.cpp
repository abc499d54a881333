#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/app/FrameLoop.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "foundation/FreshStore.h"
#include "foundation/GameApplication.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"

namespace {

using Policy = eng::ResolutionPolicy;

// Sets up the director as the launch does for a frame of that size, then retakes the anchors.
void layOutFor(eng::Size frame) {
  eng::Director* director = eng::Director::getInstance();
  eng::FrameLoop::getInstance()->setOffscreenFrameSize(frame);
  auto design = GameApplication::chooseDesignResolution(frame);
  director->setDesignResolution(design.size.width, design.size.height, design.policy);
  ViewPoint::getInstance()->reload();
}

class ScreenLayout : public FreshStore {
 protected:
  void TearDown() override {
    layOutFor(eng::Size(640, 1136));
    FreshStore::TearDown();
  }
};

TEST(DesignResolution, ByTheScreensHeightToWidthRatio) {
  struct Case {
    eng::Size frame;
    eng::Size design;
    Policy policy;
  };
  const Case cases[] = {
      {{640, 1136}, {640, 1136}, Policy::FixedWidth},
      {{1080, 1920}, {640, 1920 * (640.0f / 1080)}, Policy::FixedWidth},
      {{1536, 2048}, {852, 1136}, Policy::FixedHeight},
      {{200, 330}, {200 * (1136.0f / 330), 1136}, Policy::FixedHeight},  // exactly 1.65
      {{1000, 1651}, {640, 1651 * (640.0f / 1000)}, Policy::FixedWidth},
      {{1136, 640}, {1136 * (1136.0f / 640), 1136}, Policy::FixedHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frame.width << " x " << c.frame.height);
    auto design = GameApplication::chooseDesignResolution(c.frame);
    EXPECT_EQ(design.policy, c.policy);
    EXPECT_FLOAT_EQ(design.size.width, c.design.width);
    EXPECT_FLOAT_EQ(design.size.height, c.design.height);
  }
}

TEST_F(ScreenLayout, AnchorsOfTheCappedCentredFrame) {
  struct Case {
    eng::Size frame;
    eng::Vec2 center, topLeft, bottomRight10, top, left;
    eng::Size visible;
  };
  const Case cases[] = {
      {{640, 1136}, {320, 568}, {0, 1136}, {650, 10}, {320, 1136}, {0, 568}, {640, 1136}},
      // A wider screen: the frame is centred with 106 points on each side.
      {{1536, 2048}, {426, 568}, {106, 1136}, {756, 10}, {426, 1136}, {106, 568}, {640, 1136}},
      // A taller screen: less than 2 points of excess, so the frame sits on the bottom edge.
      {{1080, 1920}, {320, 568}, {0, 1136}, {650, 10}, {320, 1136}, {0, 568}, {640, 1136}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frame.width << " x " << c.frame.height);
    layOutFor(c.frame);
    EXPECT_EQ(ViewPoint::center(0, 0), c.center);
    EXPECT_EQ(ViewPoint::topLeft(0, 0), c.topLeft);
    EXPECT_EQ(ViewPoint::bottomRight(10, 10), c.bottomRight10);
    EXPECT_EQ(ViewPoint::top(0, 0), c.top);
    EXPECT_EQ(ViewPoint::left(0, 0), c.left);
    EXPECT_EQ(ViewPoint::right(-5, 0), eng::Vec2(c.topLeft.x + 635, c.left.y));
    EXPECT_EQ(ViewPoint::bottom(0, 3), eng::Vec2(c.center.x, 3));
    EXPECT_EQ(ViewPoint::bottomLeft(1, 2), eng::Vec2(c.topLeft.x + 1, 2));
    EXPECT_EQ(ViewPoint::topRight(0, -1), eng::Vec2(c.topLeft.x + 640, 1135));
    EXPECT_EQ(ViewPoint::getVisibleSize(), c.visible);
  }
}

TEST_F(ScreenLayout, FractionalVisibleWidthIsTruncated) {
  eng::Director* director = eng::Director::getInstance();
  eng::FrameLoop::getInstance()->setOffscreenFrameSize(eng::Size(1599, 2840));
  director->setDesignResolution(639.6f, 1136, Policy::FixedHeight);
  ViewPoint::getInstance()->reload();
  EXPECT_FLOAT_EQ(director->getVisibleSize().width, 639.6f);
  EXPECT_EQ(ViewPoint::getVisibleSize().width, 639);
  EXPECT_EQ(ViewPoint::bottomLeft(0, 0), eng::Vec2(0, 0));
}

TEST_F(ScreenLayout, PlayWindowHangsFromTheTopLeftCorner) {
  const std::pair<eng::Size, eng::Rect> cases[] = {
      {{640, 1136}, {0, 240, 640, 896}},
      {{1536, 2048}, {106, 240, 640, 896}},
  };
  for (const auto& [frame, window] : cases) {
    layOutFor(frame);
    GameData* data = GameData::getInstance();
    data->init();
    EXPECT_EQ(data->getWindowSize(), window);
    EXPECT_EQ(data->getBulletLimit(), 688);
    EXPECT_TRUE(data->getStarting());
  }
}

TEST_F(ScreenLayout, NamedPointsFromTheLayoutTable) {
  auto root = dataDir / "resources";
  std::filesystem::create_directories(root);
  std::ofstream(root / "layout.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>logo</key><dict><key>point</key><string>center</string>
  <key>x</key><integer>10</integer><key>y</key><integer>-5</integer></dict>
<key>corner</key><dict><key>point</key><string>bottomRight</string>
  <key>x</key><integer>-1</integer><key>y</key><integer>2</integer></dict>
<key>odd</key><dict><key>point</key><string>middle</string>
  <key>x</key><integer>1</integer><key>y</key><integer>1</integer></dict>
<key>partial</key><dict><key>point</key><string>top</string><key>x</key><integer>1</integer></dict>
</dict></plist>)";
  std::string previousRoot = eng::FileUtils::getInstance()->getResourceRoot();
  eng::FileUtils::getInstance()->setResourceRoot(root.string());
  layOutFor(eng::Size(1536, 2048));
  ViewPoint* view = ViewPoint::getInstance();
  EXPECT_EQ(view->getLocation("logo", ""), eng::Vec2(436, 563));
  EXPECT_EQ(view->getLocation("corner", "ignored"), eng::Vec2(745, 2));
  EXPECT_EQ(view->getLocation("odd", ""), eng::Vec2(0, 0));
  EXPECT_EQ(view->getLocation("partial", ""), eng::Vec2(0, 0));
  EXPECT_EQ(view->getLocation("nowhere", ""), eng::Vec2(0, 0));
  eng::FileUtils::getInstance()->setResourceRoot(previousRoot);
}

}  // namespace
