#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/NullAudio.h"
#include "foundation/BgmPlayer.h"
#include "foundation/WidgetScene.h"
#include "foundation/widgets/SwipeContentNode.h"
#include "foundation/widgets/SwipeWindow.h"
#include "support/HeadlessGame.h"

namespace {

constexpr float kX = 320;
constexpr float kY = 400;

class SwipeWindowTest : public WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    audio = HeadlessGame::installNullAudio();
    BgmPlayer::getInstance().setSoundOn(true);
    writePicture("page0.png", 100, 50, {200, 0, 0, 255});
    writePicture("page1.png", 120, 50, {0, 200, 0, 255});
    writePicture("page2.png", 80, 50, {0, 0, 200, 255});
  }

  std::vector<SwipeContent> pages(int count) {
    std::vector<SwipeContent> list;
    for (int i = 0; i < count; ++i) {
      list.push_back({"page" + std::to_string(i) + ".png", [this, i] { activated.push_back(i); }});
    }
    return list;
  }

  SwipeWindow* make(int count, int start) {
    SwipeWindow* window = SwipeWindow::create(pages(count), start, false, false);
    window->setPosition(kX, kY);
    scene->addChild(window);
    return window;
  }

  // A finger that goes down on the centre page, drags by dx and lifts.
  void drag(SwipeWindow* window, float dx, int id = 1) {
    eng::Touch finger(id, eng::Vec2(kX, kY));
    EXPECT_TRUE(window->onTouchBegan(&finger, nullptr));
    finger.moveTo(eng::Vec2(kX + dx / 2, kY + 7));
    window->onTouchMoved(&finger, nullptr);
    finger.moveTo(eng::Vec2(kX + dx, kY));
    window->onTouchMoved(&finger, nullptr);
    window->onTouchEnded(&finger, nullptr);
  }

  static std::string picture(SwipeContentNode* page) {
    return pictureOf(static_cast<eng::Sprite*>(page->getChildren().at(0)));
  }
  size_t flicks() const { return audio->getCalls("playEffect").size(); }

  eng::NullAudio* audio = nullptr;
  std::vector<int> activated;
};

TEST_F(SwipeWindowTest, PagesRestBesideTheCentrePage) {
  SwipeWindow* window = make(3, 0);
  EXPECT_EQ(picture(window->getCenterPage()), "page0.png");
  EXPECT_EQ(picture(window->getRightPage()), "page1.png");
  EXPECT_EQ(picture(window->getLeftPage()), "page2.png");
  EXPECT_EQ(window->getContentSize(), eng::Size(100, 50));
  EXPECT_EQ(window->getRightPage()->getPosition(), eng::Vec2(110, 0));
  EXPECT_EQ(window->getLeftPage()->getPosition(), eng::Vec2(-90, 0));
  EXPECT_TRUE(activated.empty());
  window->run();
  EXPECT_EQ(activated, std::vector<int>{0});
}

TEST_F(SwipeWindowTest, DragsBeyondHalfAPageTurnAndWrapAround) {
  SwipeWindow* window = make(3, 0);
  drag(window, -51);  // the row moves left: next page
  EXPECT_EQ(window->getiViewContentNum(), 1);
  // The callback runs as the slide starts, and the sound with it.
  EXPECT_EQ(activated, std::vector<int>{1});
  EXPECT_EQ(flicks(), 1u);
  EXPECT_EQ(audio->getCalls("playEffect")[0].file, "page_flick.mp3");
  EXPECT_EQ(window->getContentSize(), eng::Size(120, 50));
  step(0.1f);
  EXPECT_EQ(window->getCenterPage()->getPosition(), eng::Vec2(0, 0));
  EXPECT_EQ(window->getRightPage()->getPosition(), eng::Vec2(100, 0));
  EXPECT_EQ(window->getLeftPage()->getPosition(), eng::Vec2(-110, 0));

  window->swipeRight();
  window->swipeRight();
  EXPECT_EQ(window->getiViewContentNum(), 0);  // past the last page
  window->swipeLeft();
  EXPECT_EQ(window->getiViewContentNum(), 2);  // before the first
  EXPECT_EQ(picture(window->getCenterPage()), "page2.png");
  EXPECT_EQ(picture(window->getLeftPage()), "page1.png");
  EXPECT_EQ(picture(window->getRightPage()), "page0.png");
  EXPECT_EQ(window->getChildrenCount(), 3u);
  EXPECT_EQ(activated, (std::vector<int>{1, 2, 0, 2}));
}

TEST_F(SwipeWindowTest, ExactlyHalfAPageSlidesBack) {
  SwipeWindow* window = make(3, 1);  // centre 120 wide
  drag(window, 60);
  EXPECT_EQ(window->getiViewContentNum(), 1);
  EXPECT_EQ(flicks(), 0u);
  EXPECT_TRUE(activated.empty());
  EXPECT_EQ(window->getCenterPage()->getPosition(), eng::Vec2(60, 0));
  step(0.1f);
  EXPECT_EQ(window->getCenterPage()->getPosition(), eng::Vec2(0, 0));
  EXPECT_EQ(window->getLeftPage()->getPosition(), eng::Vec2(-110, 0));

  drag(window, 61);
  EXPECT_EQ(window->getiViewContentNum(), 0);
}

TEST_F(SwipeWindowTest, OneAndTwoPageLists) {
  SwipeWindow* single = make(1, 0);
  for (SwipeContentNode* page :
       {single->getCenterPage(), single->getLeftPage(), single->getRightPage()}) {
    EXPECT_EQ(picture(page), "page0.png");
  }
  drag(single, 70);
  EXPECT_EQ(single->getiViewContentNum(), 0);
  EXPECT_EQ(flicks(), 1u);
  EXPECT_EQ(activated, std::vector<int>{0});

  activated.clear();
  SwipeWindow* pair = make(2, 0);
  EXPECT_EQ(picture(pair->getLeftPage()), "page1.png");
  EXPECT_EQ(picture(pair->getRightPage()), "page1.png");
  pair->swipeRight();
  pair->swipeLeft();
  pair->swipeLeft();
  EXPECT_EQ(activated, (std::vector<int>{1, 0, 1}));
}

TEST_F(SwipeWindowTest, TouchesOutsideOrFromAnotherFinger) {
  SwipeWindow* window = make(3, 0);
  eng::Touch outside(1, eng::Vec2(kX + 60, kY));
  EXPECT_TRUE(window->onTouchBegan(&outside, nullptr));
  outside.moveTo(eng::Vec2(kX + 200, kY));
  window->onTouchMoved(&outside, nullptr);
  window->onTouchEnded(&outside, nullptr);
  EXPECT_EQ(window->getCenterPage()->getPosition(), eng::Vec2(0, 0));
  EXPECT_EQ(flicks(), 0u);

  eng::Touch first(1, eng::Vec2(kX, kY));
  window->onTouchBegan(&first, nullptr);
  first.moveTo(eng::Vec2(kX + 30, kY));
  window->onTouchMoved(&first, nullptr);
  eng::Touch second(2, eng::Vec2(kX - 10, kY));
  window->onTouchBegan(&second, nullptr);
  // The pages are back at rest at once and follow the second finger only.
  EXPECT_EQ(window->getCenterPage()->getPosition(), eng::Vec2(0, 0));
  first.moveTo(eng::Vec2(kX + 200, kY));
  window->onTouchMoved(&first, nullptr);
  window->onTouchEnded(&first, nullptr);
  EXPECT_EQ(window->getCenterPage()->getPosition(), eng::Vec2(0, 0));
  EXPECT_EQ(flicks(), 0u);
  second.moveTo(eng::Vec2(kX - 70, kY));
  window->onTouchMoved(&second, nullptr);
  window->onTouchEnded(&second, nullptr);
  EXPECT_EQ(window->getiViewContentNum(), 1);
}

TEST_F(SwipeWindowTest, EmptyListsAndIndicesOutsideGiveNoWindow) {
  EXPECT_EQ(SwipeWindow::create({}, 0, false, false), nullptr);
  EXPECT_EQ(SwipeWindow::create(pages(2), 2, false, false), nullptr);
  EXPECT_EQ(SwipeWindow::create(pages(2), -1, false, false), nullptr);
  SwipeWindow* active = SwipeWindow::create(pages(2), 1, false, true);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(activated, std::vector<int>{1});
}

}  // namespace
