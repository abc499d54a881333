// The story interpreter driven frame by frame on small scripts: reading flow, every command
// word, how a story ends, and scripts that are broken in one way or another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/NullAudio.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "story/ADVMessage.h"
#include "story/AdvLayer.h"
#include "story/FADEBMessage.h"
#include "story/FADEMessage.h"
#include "story/NVLMessage.h"
#include "story/StoryFixture.h"
#include "story/StoryHost.h"

namespace {

using Interpreter = StoryFixture;

// A framed window that has not been cleared yet has typing speed 0, so its first page stays empty
// however long it runs. The tap switches it to showing the whole page, which the next frame
// carries out; hence the single frame stepped after each tap.
TEST_F(Interpreter, FirstPageWaitsForATapThenShowsWholeAndASecondTapReadsOn) {
  writeFile("a.txt", "mode,adv\nname,ナル\nmes,あいう\nmes,えお\n");
  open("a.txt");
  auto* framed = dynamic_cast<ADVMessage*>(window());
  ASSERT_NE(framed, nullptr);
  EXPECT_EQ(framed->getNameLabel()->getString(), "ナル");
  stepSeconds(1);
  EXPECT_EQ(shownLines(), std::vector<std::string>{""});
  EXPECT_EQ(window()->getState(), Message::ANIMATION);

  tap();
  stepFrames(1);
  EXPECT_EQ(shownLines(), std::vector<std::string>{"あいう"});
  EXPECT_EQ(window()->getState(), Message::WAIT);

  tap();
  // This tick reads the second text. The speed is still 0, so its line exists but stays empty,
  // while the finished first line is kept.
  stepFrames(1);
  // No clear between the two texts: the second continues below the first.
  EXPECT_EQ(shownLines(), (std::vector<std::string>{"あいう", ""}));
  EXPECT_EQ(window()->getState(), Message::ANIMATION);
  EXPECT_FALSE(ended());
}

TEST_F(Interpreter, BlankLineClearsTheWindowAndReadsOnToTheNextText) {
  writeFile("a.txt", "mode,adv\nmes,A\n\nmes,B\n");
  open("a.txt");
  tap();
  stepFrames(1);
  tap();
  stepFrames(1);
  // One tick has read both the blank line and the text after it. A single empty line proves the
  // clear: without it A would still stand above, as in the test before.
  EXPECT_EQ(shownLines(), std::vector<std::string>{""});
  // Clearing also sets the speed to 25 characters a second, so B is typed after 0.04 s and the
  // page reaches WAIT without a tap.
  stepSeconds(0.5f);
  EXPECT_EQ(shownLines(), std::vector<std::string>{"B"});
  EXPECT_EQ(window()->getState(), Message::WAIT);
}

struct EndCase {
  const char* kind;
  // Whether "next" followed by "end" finishes the story in this kind of window.
  bool ends;
};

// "next" then "end" ends the story in the framed and page windows; a fade card keeps its state
// when cleared, so reading goes on to the text after "end".
TEST_F(Interpreter, NextThenEndEndsOnlyInFramedAndPageWindows) {
  const EndCase cases[] = {{"adv", true}, {"nvl", true}, {"fade", false}, {"fadeb", false}};
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.kind);
    writeFile("a.txt", std::string("mode,") + c.kind + "\nmes,A\nnext\nend\nmes,B\n");
    open("a.txt");
    tap();  // shows the page (or completes the fade)
    stepFrames(1);
    ASSERT_EQ(window()->getState(), Message::WAIT);
    tap();
    stepFrames(2);
    EXPECT_EQ(ended(), c.ends);
    // The "text:B" entry is expected from the fade card alone. The fadeb card reads on too but
    // leaves no such entry, so its label is checked below instead.
    EXPECT_EQ(log.contains("text:B"), !c.ends && std::string(c.kind) == "fade");
    if (auto* card = dynamic_cast<FADEBMessage*>(window())) {
      EXPECT_EQ(card->getLabel()->getString(), "B");
    }
    host->removeFromParent();
    // The fade case logs "text:B"; left in the log, it would fail the fadeb case that follows.
    log.clear();
  }
}

// Commands after "stage" must not run, even within the same tick: neither the music nor the text
// behind it may show up.
TEST_F(Interpreter, StageEndsTheStoryInTheTickThatReadsIt) {
  writeFile("a.txt", "mode,adv\nmes,A\nstage\nbgm,m710_story.mp3\nmes,B\n");
  open("a.txt");
  tap();
  stepFrames(1);
  tap();
  stepFrames(1);
  EXPECT_TRUE(ended());
  EXPECT_EQ(host->getTicks(), 2);
  // The line number counts the lines already read: mode, mes and stage make 3, so it stands at the
  // bgm line, which was never carried out.
  EXPECT_EQ(layer->getLineNumber(), 3);
  EXPECT_TRUE(audio->getCalls("playBackgroundMusic").empty());
  EXPECT_FALSE(log.contains("text:B"));
}

TEST_F(Interpreter, RunningOffTheEndEndsAfterTheLastPage) {
  writeFile("a.txt", "mode,adv\nmes,A\n");
  open("a.txt");
  tap();
  stepFrames(3);
  // A page in WAIT holds the story open although no lines are left. The end is noticed when the
  // tap makes the next tick look for another line.
  EXPECT_FALSE(ended());
  tap();
  stepFrames(1);
  EXPECT_TRUE(ended());
  EXPECT_TRUE(log.contains("lineNumber is out of line for script.size()"));
}

TEST_F(Interpreter, SkipButtonEndsTheStoryAtTheNextTick) {
  writeFile("a.txt", "mode,adv\nnext\nmes,ずっと続く長い文章\nmes,B\n");
  open("a.txt");
  // Three frames are 0.05 s, about one character at 25 a second, so the button is pressed while
  // the page is still typing.
  stepFrames(3);
  tap(skipButtonCentre());
  stepFrames(1);  // the button's callback runs at this frame's action step, before the tick
  EXPECT_TRUE(ended());
  EXPECT_EQ(window()->getState(), Message::END);
}

TEST_F(Interpreter, CommandsActOnTheWindowAndTheBackground) {
  writeFile("a.txt",
            "mode,adv\n"
            "back,back_town.png\n"
            "title,王都\n"
            "name,エリ\n"
            "face,adv_face_701.png\n"
            "mine\nsnow\nshake\nflash\n"
            "wobble,1\n"
            "mode,novel\n"
            "mes,A\n");
  // Opening reads straight through to the first text, with no frame stepped and no tap, so the
  // checks below see the effect of all twelve lines.
  open("a.txt");
  auto* framed = dynamic_cast<ADVMessage*>(window());
  ASSERT_NE(framed, nullptr);
  // "mode,novel" names no known kind: the framed window stays, along with the title, name and face
  // set before it.
  EXPECT_EQ(layer->getMode(), Adv::ADV);
  EXPECT_EQ(framed->getTitleLabel()->getString(), "王都");
  EXPECT_EQ(framed->getNameLabel()->getString(), "エリ");
  EXPECT_TRUE(framed->getFace()->isVisible());
  EXPECT_EQ(framed->getFace()->getContentSize(), eng::Size(360, 480));
  EXPECT_EQ(layer->getBackground()->getContentSize(), eng::Size(640, 1136));
  EXPECT_TRUE(log.contains("予期しないエラー"));
  EXPECT_TRUE(log.contains("text:A"));
  EXPECT_EQ(layer->getLineNumber(), 12);
}

TEST_F(Interpreter, ModeReplacesTheWindow) {
  const std::pair<const char*, Adv::ADVMODE> kinds[] = {
      {"nvl", Adv::NVL}, {"fade", Adv::FADE}, {"fadeb", Adv::FADEB}, {"adv", Adv::ADV}};
  std::string text = "mode,adv\n";
  for (const auto& kind : kinds) text += std::string("mode,") + kind.first + "\nmes,x\n";
  writeFile("a.txt", text);
  open("a.txt");
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.first);
    EXPECT_EQ(layer->getMode(), kind.second);
    int windows = 0;
    // Counts the message windows under the layer. Exactly one must remain, so a new mode has to
    // remove the old window and not stack on top of it.
    for (eng::Node* child : layer->getChildren()) windows += dynamic_cast<Message*>(child) != 0;
    EXPECT_EQ(windows, 1);
    // The first tap completes the page or the fade, the second reads on, and the frame after it
    // opens the window of the next kind.
    tap();
    stepFrames(1);
    tap();
    stepFrames(1);
  }
}

TEST_F(Interpreter, BgmStartsLoopingAndStops) {
  writeFile("a.txt", "mode,adv\nbgm,m710_story.mp3\nbgm,stop\nmes,A\n");
  open("a.txt");
  const auto played = audio->getCalls("playBackgroundMusic");
  // One call, not two: "stop" is taken as a command word and not played as a file name.
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].file, "m710_story.mp3");
  EXPECT_TRUE(played[0].loop);
  EXPECT_EQ(audio->getCalls("stopBackgroundMusic").size(), 1u);
}

TEST_F(Interpreter, MoveSkipsToItsEndMark) {
  writeFile("a.txt", "mode,adv\nmove\nmes,hidden\nmoveend\nmes,shown\n");
  open("a.txt");
  EXPECT_TRUE(log.contains("text:shown"));
  EXPECT_FALSE(log.contains("text:hidden"));

  // Without "moveend" the skip runs to the end of the script. The window from "mode,adv" is
  // already open, so the story still waits for a tap before it ends.
  writeFile("b.txt", "mode,adv\nmove\nmes,hidden\n");
  log.clear();
  host->removeFromParent();
  open("b.txt");
  EXPECT_FALSE(log.contains("text:hidden"));
  tap();
  stepFrames(1);
  EXPECT_TRUE(ended());
}

TEST_F(Interpreter, GotoReadsTheTargetOrGoesOnWhenItIsMissing) {
  writeFile("a.txt", "mode,adv\ngoto,missing.txt\nname,still a\ngoto,b.txt\nmes,never\n");
  writeFile("b.txt", "name,in b\nmes,from b\n");
  open("a.txt");
  EXPECT_TRUE(log.contains("ファイルが存在しません"));
  EXPECT_TRUE(log.contains("text:from b"));
  EXPECT_FALSE(log.contains("text:never"));
  EXPECT_EQ(layer->getScriptName(), "b.txt");
  EXPECT_EQ(layer->getLineNumber(), 2);
  EXPECT_EQ(dynamic_cast<ADVMessage*>(window())->getNameLabel()->getString(), "in b");
}

// Neither script has a text to stop at, so the cycle has to be broken while the script is being
// opened, or open would not return.
TEST_F(Interpreter, GotoCycleEndsTheStoryInsteadOfHanging) {
  writeFile("a.txt", "mode,adv\ngoto,b.txt\n");
  writeFile("b.txt", "name,b\ngoto,a.txt\n");
  open("a.txt");
  EXPECT_TRUE(log.contains("goto loop"));
  tap();
  stepFrames(1);
  EXPECT_TRUE(ended());
}

TEST_F(Interpreter, MissingScriptEndsAtTheFirstTick) {
  open("nothing.txt");
  EXPECT_TRUE(log.contains("ファイルが存在しません"));
  EXPECT_TRUE(log.contains("script is empty!"));
  EXPECT_EQ(window(), nullptr);
  stepFrames(2);
  EXPECT_TRUE(ended());
  // Two frames were stepped but one tick counted: ticking stops once the story has ended.
  EXPECT_EQ(host->getTicks(), 1);
}

// A tap before any window is swallowed; a stop before any window reads on at the next tick,
// and a script that never opens one ends, so a host is never frozen.
TEST_F(Interpreter, WithoutAWindowTapsAreSwallowedAndReadingGoesOn) {
  int behind = 0;
  // A listener on the scene itself, behind the story. It counts the taps that get past the story
  // layer.
  eng::TouchListener* listener = eng::TouchListener::create();
  listener->onTouchBegan = [&behind](eng::Touch*, eng::Event*) {
    ++behind;
    return true;
  };
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  eng::InputDispatcher::getInstance()->addListener(listener, scene);

  writeFile("a.txt", "end\nname,x\nend\nmode,adv\nmes,A\n");
  open("a.txt");
  EXPECT_EQ(window(), nullptr);
  tap();
  EXPECT_EQ(behind, 0);
  // Opening stopped at the first "end". The first tick reads the name and stops at the second
  // "end"; the second tick opens the window and reads the text.
  stepFrames(2);
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(log.contains("text:A"));
  EXPECT_FALSE(ended());

  writeFile("b.txt", "mes,A\nname,x\n");
  host->removeFromParent();
  open("b.txt");
  stepFrames(1);
  EXPECT_TRUE(ended());
}

struct DamagedCase {
  const char* name;
  // A std::string, because one script holds a zero byte, which would cut a plain C string short.
  std::string text;
};

// Broken scripts log and play on: each one either waits on a page or ends, and a few taps
// always bring it to its end.
TEST_F(Interpreter, DamagedScriptsNeverCrashOrFreeze) {
  const DamagedCase cases[] = {
      {"broken UTF-8", "mode,adv\nnext\nmes,ab\xE3\x81\nmes,\xFF\xFE\n"},
      {"control bytes", std::string("mode,nvl\nnext\nmes,a") + '\0' + "b\x01\x7f\n"},
      {"wait mark without digit", "mode,adv\nnext\nmes,abc@w\nmes,@w[x]d@w\n"},
      {"missing fields", "mode\nmode,adv\nmes\nname\nface\nback\nbgm\ngoto\n,,,,\n"},
      {"only commas and blanks", ",\n , \n\n\n\r\n"},
      {"huge line", "mode,adv\nnext\nmes," + std::string(200000, 'x') + "\n"},
      {"many lines", std::string(5000, '\n') + "mode,fade\nmes,x\n"},
      {"face without picture", "mode,adv\nface,nothing.png\nback,nothing.png\nmes,x\n"},
      {"path outside", "mode,adv\ngoto,../../etc/passwd\ngoto,/etc/passwd\nmes,x\n"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile("a.txt", c.text);
    open("a.txt");
    // The taps matter as much as the time: 200000 characters at 25 a second would type for 8000 s,
    // but a tap shows the page whole. Each round either completes a page or reads on, and 12
    // rounds are enough for these scripts.
    for (int i = 0; i < 12 && !ended(); ++i) {
      stepSeconds(1);
      tap();
    }
    // A tap takes effect at the next tick, so the last one needs frames of its own before the end
    // is checked.
    stepFrames(2);
    EXPECT_TRUE(ended());
    host->removeFromParent();
  }
}

// The text ends in the first two bytes of a three-byte character. No tap is made here, so WAIT
// proves that typing itself gets past the cut character; a tap would have hidden a stall by
// showing the page whole.
TEST_F(Interpreter, BrokenCharactersStillTypeToTheEndOfTheLine) {
  writeFile("a.txt", "mode,adv\nnext\nmes,ab\xE3\x81\n");
  open("a.txt");
  stepSeconds(1);
  EXPECT_EQ(window()->getState(), Message::WAIT);
}

}  // namespace
