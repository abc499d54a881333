// The framed story window: typing speed, line breaks, pause marks, taps, the face picture, the
// wait indicator, and a headless picture of the whole window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "story/ADVMessage.h"
#include "story/AdvLayer.h"
#include "story/StoryFixture.h"
#include "story/StoryHost.h"
#include "story/WaitAnimation.h"
#include "support/WindowShape.h"

namespace {

using FramedWindow = StoryFixture;

TEST_F(FramedWindow, TypesTwentyFiveCharactersASecondLineByLine) {
  writeFile("a.txt", "mode,adv\nnext\nmes,0123456789@nabc\n");
  open("a.txt");
  auto* framed = dynamic_cast<ADVMessage*>(window());
  ASSERT_NE(framed, nullptr);
  EXPECT_FLOAT_EQ(framed->getSpeed(), 25);
  stepFrames(23);  // 0.383 s
  EXPECT_EQ(shownLines(), (std::vector<std::string>{"012345678", ""}));
  stepFrames(2);  // 0.417 s: the tenth character is out
  EXPECT_EQ(shownLines()[0], "0123456789");
  stepFrames(1);  // the step after a complete line moves on; the next line starts empty
  EXPECT_EQ(shownLines(), (std::vector<std::string>{"0123456789", ""}));
  EXPECT_EQ(window()->getState(), Message::ANIMATION);
  stepFrames(9);
  EXPECT_EQ(shownLines(), (std::vector<std::string>{"0123456789", "abc"}));
  EXPECT_EQ(window()->getState(), Message::WAIT);

  // The second line sits one line height below the first, both from the same left edge.
  const eng::Label* first = framed->getLabels().at(0);
  const eng::Label* second = framed->getLabels().at(1);
  EXPECT_FLOAT_EQ(second->getPositionX(), first->getPositionX());
  EXPECT_FLOAT_EQ(first->getPositionY() - second->getPositionY(), first->getContentSize().height);
}

TEST_F(FramedWindow, PauseMarkHoldsTypingAndIsNeverShown) {
  writeFile("a.txt", "mode,adv\nnext\nmes,あい@w[6]うえ\n");
  open("a.txt");
  int heldFrames = 0;
  for (int frame = 0; frame < 200; ++frame) {
    stepFrames(1);
    const std::string shown = shownLines()[0];
    ASSERT_EQ(shown.find('@'), std::string::npos) << shown;
    ASSERT_EQ(shown.find('6'), std::string::npos) << shown;
    if (shown == "あい") ++heldFrames;
  }
  // Two characters at 25 a second, then 6 / 3 = 2 s of pause.
  EXPECT_GE(heldFrames, 120);
  EXPECT_LE(heldFrames, 125);
  EXPECT_TRUE(log.contains("wait finish"));
  EXPECT_EQ(shownLines()[0], "あいうえ");
}

TEST_F(FramedWindow, TapDuringAPauseShowsThePageWhole) {
  writeFile("a.txt", "mode,adv\nnext\nmes,あ@w[9]い@nう\n");
  open("a.txt");
  stepSeconds(0.5f);
  ASSERT_EQ(shownLines()[0], "あ");
  tap();
  EXPECT_EQ(window()->getState(), Message::SKIP);
  stepFrames(1);
  EXPECT_EQ(shownLines(), (std::vector<std::string>{"あい", "う"}));
  EXPECT_EQ(window()->getState(), Message::WAIT);
}

struct SplitCase {
  const char* text;
  std::vector<std::string> lines;
};

TEST_F(FramedWindow, LineBreaksSplitTheText) {
  const SplitCase cases[] = {
      {"abc", {"abc"}}, {"a@nb", {"a", "b"}},   {"a@n", {"a"}}, {"a@n@nb", {"a", " ", "b"}},
      {"@n", {""}},     {"a@nb@n", {"a", "b"}}, {"", {""}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.text);
    ADVMessage* framed = ADVMessage::create();
    eng::Director::getInstance()->getRunningScene()->addChild(framed);
    framed->addText(c.text);
    framed->next();
    framed->update(FRAME);
    std::vector<std::string> shown;
    for (eng::Label* label : framed->getLabels()) shown.push_back(label->getString());
    EXPECT_EQ(shown, c.lines);
    EXPECT_EQ(framed->getState(), Message::WAIT);
    framed->removeFromParent();
  }
}

TEST_F(FramedWindow, ClearResetsThePageButKeepsNameTitleAndFace) {
  ADVMessage* framed = ADVMessage::create();
  eng::Director::getInstance()->getRunningScene()->addChild(framed);
  EXPECT_EQ(framed->getState(), Message::WAIT);
  EXPECT_FLOAT_EQ(framed->getSpeed(), 0);
  framed->updateName("ナル");
  framed->updateTitle("森");
  framed->updatePerson("adv_face_700.png");
  framed->addText("a@nb");
  const eng::Vec2 origin = framed->getLabels().at(0)->getPosition();
  framed->next();
  framed->update(FRAME);
  framed->deleteText();
  EXPECT_EQ(framed->getState(), Message::END);
  EXPECT_TRUE(framed->getLabels().empty());
  EXPECT_FLOAT_EQ(framed->getSpeed(), 25);
  EXPECT_EQ(framed->getNameLabel()->getString(), "ナル");
  EXPECT_EQ(framed->getTitleLabel()->getString(), "森");
  EXPECT_TRUE(framed->getFace()->isVisible());
  framed->addText("c");
  EXPECT_EQ(framed->getState(), Message::ANIMATION);
  EXPECT_EQ(framed->getLabels().at(0)->getPosition(), origin);

  framed->updatePerson("null");
  EXPECT_FALSE(framed->getFace()->isVisible());
  framed->updatePerson("adv_face_701.png");
  EXPECT_TRUE(framed->getFace()->isVisible());
}

TEST_F(FramedWindow, WaitIndicatorRunsWhileWaitingAndStopsOnTheTap) {
  writeFile("a.txt", "mode,adv\nmes,A\nnext\nmes,B\n");
  open("a.txt");
  auto* framed = dynamic_cast<ADVMessage*>(window());
  const auto& flakes = framed->getWaitAnimation()->getSprites();
  ASSERT_EQ(flakes.size(), 3u);
  for (eng::Sprite* flake : flakes) EXPECT_EQ(flake->getNumberOfRunningActions(), 0u);
  tap();
  stepFrames(1);
  stepSeconds(0.9f);
  // Each flake spins in 0.3 s after the one before it.
  EXPECT_GT(flakes[0]->getOpacity(), 200);
  EXPECT_GT(flakes[2]->getOpacity(), 0);
  EXPECT_LT(flakes[2]->getOpacity(), flakes[0]->getOpacity());
  for (eng::Sprite* flake : flakes) EXPECT_EQ(flake->getNumberOfRunningActions(), 1u);
  tap();
  for (eng::Sprite* flake : flakes) {
    EXPECT_EQ(flake->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(flake->getOpacity(), 0);
  }
}

// Written to <build>/story_framed_window.png for a look by eye; the checks below only make sure
// the picture holds the window and its text at all.
TEST_F(FramedWindow, HeadlessPictureOfTheFramedWindow) {
  writeFile(
      "a.txt",
      "mode,adv\nback,back_town.png\ntitle,王都ハルヴォリーン\nname,ナル\n"
      "face,adv_face_700.png\nmes,よし、準備はできた!@n今日こそ冬の心臓を@nとりもどしに行くよ!\n");
  open("a.txt");
  tap();
  stepSeconds(1);
  const std::string path = std::string(HV_BINARY_DIR) + "/story_framed_window.png";
  const shape::Shot picture = shape::take(path);
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 1136);
  auto pixel = [&picture](int x, int y) {
    const uint8_t* p = picture.at(x, y);
    return SDL_Color{p[0], p[1], p[2], p[3]};
  };
  // The text area of the message window holds pixels of more than one colour (the text).
  const SDL_Color base = pixel(600, 1080);
  int differing = 0;
  for (int y = 940; y < 1100; y += 2) {
    for (int x = 60; x < 600; x += 2) {
      const SDL_Color c = pixel(x, y);
      if (std::abs(c.r - base.r) + std::abs(c.g - base.g) + std::abs(c.b - base.b) > 30) {
        ++differing;
      }
    }
  }
  EXPECT_GT(differing, 200);
}

}  // namespace
