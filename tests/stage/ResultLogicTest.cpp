/*
 * Checks the rules that turn a finished run into progress, without a layer or a scene. A test
 * prepares GameData, calls ResultLogic::apply with a score and a clear flag, and compares the
 * returned outcome with what the store holds afterwards. The outcome keeps the values from before
 * the run, while GameData already has the new ones. Analytics go to an optional sink, and the
 * score record is built and posted apart from apply.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "foundation/GameData.h"
#include "ranking/NetworkData.h"
#include "stage/ResultLogic.h"
#include "support/FakeHttpTransport.h"
#include "support/TempSaveData.h"

namespace {

const char* kNewAttackNar = "ナルハが新しい攻撃を習得しました！";
const char* kHell = "難易度:HELLが解放されました！";
const char* kGod = "難易度:GODが解放されました！";
const char* kLuc = "ルーシが使用可能になりました！";

using Bullets = std::vector<Util::BULLET_TYPE>;

Bullets bullets(std::initializer_list<int> values) {
  Bullets out;
  for (int v : values) out.push_back(static_cast<Util::BULLET_TYPE>(v));
  return out;
}

// The temporary save is a member, so it exists before SetUp first asks for GameData. Nar and stage
// 1 are the choices each test starts from.
class ResultLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = GameData::getInstance();
    data->setPlayer(Util::PLAYER_NAR);
    data->setStage(Util::STAGE_1);
  }
  // Marks the given number of stage-and-difficulty pairs as cleared, never stage 1 on hard
  // or hell.
  void clearOtherPairs(int pairs) {
    // Fills stage by stage: for nine pairs it takes all five difficulties of stage 0, then 0, 1
    // and 4 of stage 1, then 0 of stage 2. The skipped pairs leave stage 1 a first clear for the
    // test to make.
    for (int s = 0; s < Util::STAGE_COUNT && pairs > 0; ++s) {
      for (int d = 0; d < Util::DIFFICULT_COUNT && pairs > 0; ++d) {
        if (s == 1 && (d == 2 || d == 3)) continue;
        data->addStageClear(static_cast<Util::STAGE>(s), static_cast<Util::DIFFICULT>(d));
        --pairs;
      }
    }
  }

  TempSaveData save;
  GameData* data = nullptr;
};

TEST_F(ResultLogicTest, MessagesComeInTheOrderNewAttackDifficultyCharacter) {
  data->setDifficult(Util::DIFFICULT_HARD);
  // Nine pairs plus the clear below make ten, the count that brings the third character.
  clearOtherPairs(9);
  const auto outcome = ResultLogic::apply(1000, true);
  EXPECT_EQ(outcome.messages, (std::vector<std::string>{kNewAttackNar, kHell, kLuc}));
  EXPECT_EQ(outcome.startLevel, 1);
  EXPECT_EQ(outcome.startExp, 1);
  EXPECT_EQ(data->getBullets(), bullets({0, 1, 7}));
  EXPECT_EQ(data->getStageDifficultUnlock(Util::STAGE_1), Util::DIFFICULT_UNLOCK_HELL);
  EXPECT_EQ(data->getStageClearNum(Util::STAGE_1, Util::DIFFICULT_HARD), 1);
  EXPECT_EQ(data->getUnlockedCharacter(), std::vector<Util::PLAYER>{Util::PLAYER_LUC});

  // The next result repeats none of it.
  const auto again = ResultLogic::apply(1000, true);
  EXPECT_TRUE(again.messages.empty());
  EXPECT_EQ(data->getStageClearNum(Util::STAGE_1, Util::DIFFICULT_HARD), 2);
}

TEST_F(ResultLogicTest, EveryCharacterGetsItsOwnNewAttackRow) {
  // One row per character in enum order, matching the names below. The second slot, empty before
  // the run, must hold the middle number of its row afterwards.
  const Bullets rows[] = {bullets({0, 1, 7}),    bullets({8, 10, 15}),  bullets({16, 19, 22}),
                          bullets({24, 25, 29}), bullets({32, 33, 37}), bullets({40, 41, 45})};
  const char* names[] = {"ナルハ", "エリー", "ルーシ", "ミカ", "オックス", "ガヴィリ"};
  for (int p = 0; p < Util::PLAYER_COUNT; ++p) {
    const auto player = static_cast<Util::PLAYER>(p);
    data->setPlayer(player);
    ASSERT_EQ(data->getBullets()[1], Util::BULLET_TYPE_NONE);
    const auto outcome = ResultLogic::apply(800, false);
    EXPECT_EQ(data->getBullets(), rows[p]) << p;
    EXPECT_EQ(outcome.messages,
              std::vector<std::string>{std::string(names[p]) + "が新しい攻撃を習得しました！"});
  }
}

TEST_F(ResultLogicTest, NewAttackNeedsLevelTwoButNoLevelUpInThisRun) {
  const auto first = ResultLogic::apply(500, false);  // still level 1
  EXPECT_TRUE(first.messages.empty());
  EXPECT_EQ(data->getBullets()[1], Util::BULLET_TYPE_NONE);

  // 501 + 1000 = 1501 reaches level 2 with the slot still empty. The next result gives the attack
  // although its own score is 0: the level and the empty slot decide, not a level-up.
  data->growPlayer(Util::PLAYER_NAR, 1000);  // level 2 outside a result screen
  const auto second = ResultLogic::apply(0, false);
  EXPECT_EQ(second.messages, std::vector<std::string>{kNewAttackNar});
}

TEST_F(ResultLogicTest, DifficultyUnlocksFollowTheClearedDifficulty) {
  struct Case {
    Util::DIFFICULT dif;
    Util::DIFFICULT_UNLOCK before;
    Util::DIFFICULT_UNLOCK after;
    std::vector<std::string> messages;
  };
  // Two steps exist: clearing hard moves hard to hell, and clearing hell moves hell to god. No
  // case lowers an unlock, and clearing hell with only hard open changes nothing.
  const Case cases[] = {
      {Util::DIFFICULT_HARD, Util::DIFFICULT_UNLOCK_HARD, Util::DIFFICULT_UNLOCK_HELL, {kHell}},
      {Util::DIFFICULT_HARD, Util::DIFFICULT_UNLOCK_HELL, Util::DIFFICULT_UNLOCK_HELL, {}},
      {Util::DIFFICULT_HARD, Util::DIFFICULT_UNLOCK_GOD, Util::DIFFICULT_UNLOCK_GOD, {}},
      {Util::DIFFICULT_HELL, Util::DIFFICULT_UNLOCK_HELL, Util::DIFFICULT_UNLOCK_GOD, {kGod}},
      {Util::DIFFICULT_HELL, Util::DIFFICULT_UNLOCK_GOD, Util::DIFFICULT_UNLOCK_GOD, {}},
      {Util::DIFFICULT_HELL, Util::DIFFICULT_UNLOCK_HARD, Util::DIFFICULT_UNLOCK_HARD, {}},
      {Util::DIFFICULT_EASY, Util::DIFFICULT_UNLOCK_HARD, Util::DIFFICULT_UNLOCK_HARD, {}},
      {Util::DIFFICULT_GOD, Util::DIFFICULT_UNLOCK_GOD, Util::DIFFICULT_UNLOCK_GOD, {}},
  };
  for (const auto& c : cases) {
    data->setDifficult(c.dif);
    // The unlock is set anew each round, but clear counts add up, so they are compared with the
    // count before. Score 0 keeps the level at 1, and the four distinct pairs stay below ten, so
    // no other message mixes in.
    data->setStageDifficultUnlock(Util::STAGE_1, c.before);
    const int clears = data->getStageClearNum(Util::STAGE_1, c.dif);
    const auto outcome = ResultLogic::apply(0, true);
    EXPECT_EQ(outcome.messages, c.messages) << c.dif << " " << c.before;
    EXPECT_EQ(data->getStageDifficultUnlock(Util::STAGE_1), c.after) << c.dif << " " << c.before;
    EXPECT_EQ(data->getStageClearNum(Util::STAGE_1, c.dif), clears + 1);
  }
}

TEST_F(ResultLogicTest, ALostRunOfScoreZeroChangesNoProgress) {
  data->setDifficult(Util::DIFFICULT_HARD);
  const auto outcome = ResultLogic::apply(0, false);
  EXPECT_TRUE(outcome.messages.empty());
  EXPECT_EQ(data->getLevel(), 1);
  EXPECT_EQ(data->getStageClearNum(Util::STAGE_1, Util::DIFFICULT_HARD), 0);
  EXPECT_EQ(data->getStageDifficultUnlock(Util::STAGE_1), Util::DIFFICULT_UNLOCK_HARD);
  EXPECT_EQ(data->getStageClearSum(), 0);
}

TEST_F(ResultLogicTest, ExperienceAndSupportStartValuesAreTheOnesBeforeTheRun) {
  // First launch: nar's support is eri (30 %).
  const int before = data->getSupPercent();
  // 1 + 2999 = 3000 is the start the outcome must report. The run then adds 1500 experience and 15
  // percent of support, one percent per 100 points.
  data->growPlayer(Util::PLAYER_NAR, 2999);
  const auto outcome = ResultLogic::apply(1500, false);
  EXPECT_EQ(outcome.startExp, 3000);
  EXPECT_EQ(outcome.startLevel, 3);
  EXPECT_EQ(outcome.oldSupPercent, before);
  EXPECT_EQ(data->getExp(), 4500);
  EXPECT_EQ(data->getLevel(), 4);
  EXPECT_EQ(data->getSupPercent(), before + 15);
}

// Collects the analytics the result logic sends.
struct Recorded {
  std::vector<std::string> lines;
  // Both callbacks append to one list, so the order between events and views can be checked. They
  // capture this, so the object must outlive the call that uses the sink.
  ResultLogic::Analytics sink() {
    return {[this](const std::string& a, const std::string& b, const std::string& c) {
              lines.push_back(a + " " + b + " " + c);
            },
            [this](const std::string& view) { lines.push_back("view " + view); }};
  }
};

TEST_F(ResultLogicTest, LevelUpEventsOnlyForTheFourPlayableCharacters) {
  const char* words[] = {"nar", "eri", "luc", "mik", "ox", "gav"};
  for (int p = 0; p < Util::PLAYER_COUNT; ++p) {
    data->setPlayer(static_cast<Util::PLAYER>(p));
    Recorded recorded;
    // 2501 experience crosses two thresholds, yet one event with the final level is expected.
    ResultLogic::apply(2500, false, recorded.sink());  // level 1 to level 3
    std::vector<std::string> expected;
    if (p < 4) expected.push_back(std::string("lvlup ") + words[p] + " 3");
    expected.push_back("view result");
    EXPECT_EQ(recorded.lines, expected) << p;
  }
}

TEST_F(ResultLogicTest, AClearSendsItsEventBeforeTheScreenView) {
  data->setStage(Util::STAGE_3);
  data->setDifficult(Util::DIFFICULT_HELL);
  Recorded recorded;
  ResultLogic::apply(10, true, recorded.sink());
  EXPECT_EQ(recorded.lines, (std::vector<std::string>{"stage3 clear hell", "view result"}));

  Recorded lost;
  ResultLogic::apply(10, false, lost.sink());
  EXPECT_EQ(lost.lines, std::vector<std::string>{"view result"});
}

TEST_F(ResultLogicTest, TheScoreRecordIsPostedEvenForScoreZeroAndAnEmptyName) {
  auto fake = std::make_unique<eng::FakeHttpTransport>();
  auto* transport = fake.get();
  // The client takes ownership, so the plain pointer is fetched before the move and holds until
  // destroyInstance.
  eng::HttpClient::getInstance()->setTransport(std::move(fake));
  data->setUserName("");
  data->setStage(Util::STAGE_2);
  data->setDifficult(Util::DIFFICULT_GOD);
  data->setPlayer(Util::PLAYER_ERI);
  data->setSupport(Util::PLAYER_NAR);

  NetworkData::getInstance()->post(ResultLogic::scoreRecord(0));
  ASSERT_EQ(transport->getRequests().size(), 1u);
  const auto& request = transport->getRequests()[0];
  EXPECT_NE(request.url.find("/app/halvoreen/setscore.php"), std::string::npos);
  // God is 4, Eri 1 and Nar 0. The value of the id is left open: only the start and the end of the
  // body are checked.
  const std::string tail = "&name=&stage=2&dif=4&score=0&pid=1&sid=0";
  ASSERT_GE(request.body.size(), tail.size());
  EXPECT_EQ(request.body.substr(request.body.size() - tail.size()), tail);
  EXPECT_EQ(request.body.rfind("id=", 0), 0u);
  eng::HttpClient::destroyInstance();
}

}  // namespace
