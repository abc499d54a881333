/*
 * Runs the ranking client against a local server process and checks both the replies it hands to
 * its callbacks and the rows it leaves in the server's SQLite database. The fixture points the
 * shared NetworkData at that server and restores the old address afterwards. Replies reach the
 * callbacks only while the HTTP client is polled, so a test sends its query first, pumps until a
 * captured variable changes, and then checks the result.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "foundation/GameData.h"
#include "ranking/NetworkData.h"
#include "support/LocalRankingServer.h"

namespace {

// Delivers the shared client's completions until the condition holds or a few seconds pass.
bool pumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    eng::HttpClient::getInstance()->pollCompletions();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asked once more, so a condition that came true in the last round still counts after the
  // deadline.
  return done();
}

// Reads through a connection of its own. Returns -1 when the database cannot be opened or the
// table cannot be read yet, a value no awaited count equals, so a polling caller just tries again.
int countScores(const std::string& dbPath) {
  sqlite3* db = nullptr;
  int count = -1;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM scores", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      count = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
  }
  // SQLite usually hands back a handle even when opening fails, so it is closed on both paths.
  sqlite3_close(db);
  return count;
}

class RankingServerIntegration : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.isRunning()) << "the local ranking server did not start";
    eng::HttpClient::destroyInstance();  // a fresh client over the real transport
    net = NetworkData::getInstance();
    saved = net->getServerAddress();
    ASSERT_TRUE(net->setServerAddress(server.address()));
  }
  void TearDown() override {
    // The callbacks capture locals of the test body, which has already returned, so they are
    // dropped before anything else can call them.
    net->deleteTopRankingCallback();
    net->deleteNearCallback();
    net->deleteVisibleStageCallback();
    net->setServerAddress(saved);
    eng::HttpClient::destroyInstance();
  }

  LocalRankingServer server;
  NetworkData* net = nullptr;
  std::string saved;
};

TEST_F(RankingServerIntegration, StageListsOfferAllFourStages) {
  // GameData is shared, so both lists are emptied first; full lists afterwards can only come from
  // this reply.
  GameData::getInstance()->setSelectStage({});
  GameData::getInstance()->setRankingStage({});
  int calls = 0;
  net->getVisibleStage([&] { ++calls; });
  ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
  const std::vector<Util::STAGE> all = {Util::STAGE_0, Util::STAGE_1, Util::STAGE_2, Util::STAGE_3};
  EXPECT_EQ(GameData::getInstance()->getSelectStage(), all);
  EXPECT_EQ(GameData::getInstance()->getRankingStage(), all);
  EXPECT_EQ(calls, 1);
}

TEST_F(RankingServerIntegration, PostedScoresComeBackInBothLists) {
  net->post(NetworkData::NtName{"dev-a", "あ, b@c"});
  net->post(NetworkData::NtScore{"dev-a", "あ, b@c", 1, 2, 4200, 0, 1});
  net->post(NetworkData::NtScore{"dev-b", "", 1, 2, 0, 1, 0});
  // The posts take no callback here, so the two rows in the database are the sign that both scores
  // arrived and the rankings may be queried.
  ASSERT_TRUE(pumpUntil([&] { return countScores(server.databasePath()) == 2; }));

  std::vector<NetworkData::NtTopRanking> top;
  net->getTopRanking({"dev-b", 1, 2}, [&](NetworkData::NtTopRanking r) { top.push_back(r); });
  ASSERT_TRUE(pumpUntil([&] { return !top.empty(); }));
  EXPECT_EQ(top[0].stage, 1);
  EXPECT_EQ(top[0].dif, 2);
  // dev-b posted 0 against dev-a's 4200, so it ranks second, and a score of zero still counts as
  // an entry.
  EXPECT_EQ(top[0].rank, 2);
  EXPECT_EQ(top[0].score, 0);
  ASSERT_EQ(top[0].users.size(), 2u);
  // The comma and the at sign are gone from the posted name, while the space stays.
  EXPECT_EQ(top[0].users[0].name, "あ bc");
  EXPECT_EQ(top[0].users[0].score, 4200);
  EXPECT_EQ(top[0].users[0].pid, 0);
  EXPECT_EQ(top[0].users[0].sid, 1);
  EXPECT_EQ(top[0].users[1].name, "");
  EXPECT_EQ(top[0].users[1].rank, 2);

  std::vector<NetworkData::NtNearRanking> near;
  net->getNearRanking({"dev-a", 1, 2}, [&](NetworkData::NtNearRanking r) { near.push_back(r); });
  ASSERT_TRUE(pumpUntil([&] { return !near.empty(); }));
  EXPECT_EQ(near[0].stage, 1);
  EXPECT_EQ(near[0].dif, 2);
  EXPECT_EQ(near[0].users.size(), 2u);
}

TEST_F(RankingServerIntegration, AServerThatIsGoneStillEndsTheStageListQuery) {
  // Nothing normally listens on port 1, so the connection fails; the callback must still come,
  // once, or a caller waiting for the stage lists would hang.
  ASSERT_TRUE(net->setServerAddress("http://127.0.0.1:1"));
  int calls = 0;
  net->getVisibleStage([&] { ++calls; });
  ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
}

}  // namespace
