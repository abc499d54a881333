// The page window and the two fade cards: typing speed of the page, the fade-in and its tap,
// clearing, and the window operations these kinds do not have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "story/AdvLayer.h"
#include "story/FADEBMessage.h"
#include "story/FADEMessage.h"
#include "story/NVLMessage.h"
#include "story/StoryFixture.h"
#include "story/StoryHost.h"

namespace {

using PageAndFade = StoryFixture;

TEST_F(PageAndFade, PageTypesTenCharactersASecondAfterItsFirstClear) {
  writeFile("a.txt", "mode,nvl\nmes,最初のページ\nnext\nmes,01234567890123456789\n");
  open("a.txt");
  auto* page = dynamic_cast<NVLMessage*>(window());
  ASSERT_NE(page, nullptr);
  EXPECT_FLOAT_EQ(page->getSpeed(), 0);
  stepSeconds(1);
  EXPECT_EQ(shownLines(), std::vector<std::string>{""});
  tap();
  stepFrames(1);
  EXPECT_EQ(shownLines(), std::vector<std::string>{"最初のページ"});
  tap();
  stepFrames(1);
  EXPECT_FLOAT_EQ(page->getSpeed(), 10);
  stepFrames(61);  // just over 1 s
  EXPECT_EQ(shownLines()[0].size(), 10u);
  stepSeconds(1.0f);
  EXPECT_EQ(shownLines()[0], "01234567890123456789");
  stepFrames(1);  // the step after the last character completes the page
  EXPECT_EQ(window()->getState(), Message::WAIT);

  // The first line starts a sixth of the width in, two thirds of the height up.
  const eng::Label* label = page->getLabels().at(0);
  EXPECT_EQ(label->getPosition(), eng::Vec2(640.0f / 6, 2 * 1136.0f / 3));
  EXPECT_EQ(label->getTextColor(), eng::Color4B::BLACK);
}

TEST_F(PageAndFade, PageWithoutTextWaitsForTextOrATap) {
  writeFile("a.txt", "mode,nvl\nend\nnext\nmes,あ@w[3]い@nう\n");
  open("a.txt");
  stepFrames(5);
  EXPECT_EQ(window()->getState(), Message::ANIMATION);
  EXPECT_TRUE(shownLines().empty());
  tap();
  stepFrames(1);
  EXPECT_EQ(window()->getState(), Message::WAIT);
  tap();
  stepFrames(1);
  EXPECT_TRUE(log.contains("del"));
  // Pause marks are erased from the page, never honoured.
  stepSeconds(0.2f);
  EXPECT_EQ(shownLines()[0], "あい");
}

struct FadeCase {
  const char* kind;
  float seconds;
};

TEST_F(PageAndFade, CardFadesInThenWaitsAndATapDuringTheFadeCompletesIt) {
  const FadeCase cases[] = {{"fade", 0.8f}, {"fadeb", 2.0f}};
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.kind);
    writeFile("a.txt", std::string("mode,") + c.kind + "\nmes,一行目@n二行目\nnext\nmes,B\n");
    open("a.txt");
    eng::Label* label = dynamic_cast<FADEMessage*>(window())
                            ? dynamic_cast<FADEMessage*>(window())->getLabel()
                            : dynamic_cast<FADEBMessage*>(window())->getLabel();
    EXPECT_EQ(label->getString(), "一行目@n二行目");
    EXPECT_EQ(label->getPosition(), eng::Vec2(320, 568));
    EXPECT_EQ(label->getOpacity(), 0);
    stepSeconds(c.seconds / 2);
    EXPECT_EQ(window()->getState(), Message::ANIMATION);
    EXPECT_GT(label->getOpacity(), 80);
    EXPECT_LT(label->getOpacity(), 180);
    stepSeconds(c.seconds / 2 + 0.05f);
    EXPECT_EQ(window()->getState(), Message::WAIT);
    EXPECT_EQ(label->getOpacity(), 255);

    // Clearing after the tap keeps the state: reading goes on to the next text at once.
    tap();
    stepFrames(1);
    EXPECT_EQ(label->getString(), "B");
    EXPECT_EQ(window()->getState(), Message::ANIMATION);
    stepFrames(2);
    tap();
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(window()->getState(), Message::WAIT);
    stepSeconds(c.seconds);
    EXPECT_EQ(window()->getState(), Message::WAIT);
    tap();
    EXPECT_EQ(window()->getState(), Message::NEXT);
    host->removeFromParent();
  }
}

TEST_F(PageAndFade, NameFaceAndTitleOnlyLogOnTheseKinds) {
  for (const char* kind : {"nvl", "fade", "fadeb"}) {
    SCOPED_TRACE(kind);
    log.clear();
    writeFile("a.txt", std::string("mode,") + kind +
                           "\nname,ナル\nface,adv_face_700.png\ntitle,森\nmes,x\n");
    open("a.txt");
    EXPECT_TRUE(log.contains("updateName is abstract method. need override it."));
    EXPECT_TRUE(log.contains("updatePerson is abstract method. need override it."));
    EXPECT_TRUE(log.contains("updateTitle is abstract method. need override it."));
    host->removeFromParent();
  }
}

}  // namespace
