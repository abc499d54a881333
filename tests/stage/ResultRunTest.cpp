// A stage played headless to its result screen against the local ranking server: the score
// must reach the server's database and the progress the stored settings.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "ranking/NetworkData.h"
#include "stage/ResultLayer.h"
#include "stage/StageFixture.h"
#include "stage/actors/BasePlayer.h"
#include "stage/actors/StageObject.h"
#include "support/LocalRankingServer.h"

namespace {

// The fields start at -1 because 0 is a valid stage, difficulty and character, so a value left
// unread cannot pass for a real one.
struct StoredScore {
  std::string name;
  int stage = -1;
  int dif = -1;
  int score = -1;
  int pid = -1;
  int sid = -1;
};

// The rows of the server's score table for one device.
std::vector<StoredScore> storedScores(const std::string& dbPath, const std::string& id) {
  std::vector<StoredScore> rows;
  sqlite3* db = nullptr;
  // Read-only, so polling cannot change the server's data. sqlite may hand out a handle even when
  // opening fails, so it is closed on that path too; the caller takes the empty result as a reason
  // to ask again.
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  const char* sql =
      "SELECT p.name, s.stage, s.dif, s.score, s.pid, s.sid FROM scores s "
      "JOIN players p ON p.id = s.id WHERE s.id = ?";
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      StoredScore row;
      // The text belongs to sqlite and lasts only until the next step, so it is copied into the
      // row.
      row.name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      row.stage = sqlite3_column_int(statement, 1);
      row.dif = sqlite3_column_int(statement, 2);
      row.score = sqlite3_column_int(statement, 3);
      row.pid = sqlite3_column_int(statement, 4);
      row.sid = sqlite3_column_int(statement, 5);
      rows.push_back(row);
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

class ResultRun : public StageFixture {
 protected:
  // The client is dropped so that the next use builds one with the real transport. The old address
  // is kept before the local one replaces it, because NetworkData is a singleton that outlives the
  // test.
  void SetUp() override {
    StageFixture::SetUp();
    ASSERT_TRUE(server.isRunning()) << "the local ranking server did not start";
    eng::HttpClient::destroyInstance();  // the real transport
    saved = NetworkData::getInstance()->getServerAddress();
    ASSERT_TRUE(NetworkData::getInstance()->setServerAddress(server.address()));
  }
  void TearDown() override {
    NetworkData::getInstance()->setServerAddress(saved);
    StageFixture::TearDown();
    eng::HttpClient::destroyInstance();
  }

  LocalRankingServer server;
  std::string saved;
};

TEST_F(ResultRun, ALostStageEndsInTheServerAndTheStore) {
  GameData* data = GameData::getInstance();
  data->setUserName("tester, @home");
  data->setStage(Util::STAGE_0);
  data->setDifficult(Util::DIFFICULT_NORMAL);
  const std::string id = data->getUUID();
  ASSERT_NE(openStage(), nullptr);

  stepSeconds(1.0f);
  // Other points may come in while the stage runs, so the real total is read back and used for the
  // later checks.
  stage->addScore(2500);
  const int score = stage->getScore();
  ASSERT_GE(score, 2500);
  stage->getPlayer()->addDamage(1000000);
  stepSeconds(3.0f);  // the fall, the overlay and its intro
  tap(1, eng::Vec2(320, 568));
  stepFrames(1);
  auto* result = dynamic_cast<ResultLayer*>(stage->getCurrentModal());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getScore(), score);

  // The upload runs beside the frames, which deliver its reply.
  std::vector<StoredScore> rows;
  // The server works in real time, so the limit is clock time and not a frame count. Each round
  // steps a frame, sleeps briefly and asks the database; the first row found ends the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (rows.empty() && std::chrono::steady_clock::now() < deadline) {
    stepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    rows = storedScores(server.databasePath(), id);
  }
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "tester home");  // the server keeps names by the game's name rule
  EXPECT_EQ(rows[0].stage, 0);
  EXPECT_EQ(rows[0].dif, 1);
  EXPECT_EQ(rows[0].score, score);
  EXPECT_EQ(rows[0].pid, data->getPlayer());
  EXPECT_EQ(rows[0].sid, data->getSupport());

  EXPECT_EQ(data->getExp(), 1 + score);
  // At least 2501 experience means level 3 or more; the exact level depends on the points added on
  // the way.
  EXPECT_GE(data->getLevel(), 3);
  EXPECT_EQ(data->getHighScore(Util::STAGE_0, Util::DIFFICULT_NORMAL), score);
  EXPECT_EQ(data->getStageClearSum(), 0);
  EXPECT_EQ(PlayData::getInstance()->getScore(), 0);
}

}  // namespace
