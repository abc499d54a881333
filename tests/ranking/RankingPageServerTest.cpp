#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "RankingUiFixture.h"
#include "engine/core/WeakRef.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/GameData.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "menus/MenuScene.h"
#include "ranking/InputTextLayer.h"
#include "ranking/NetworkData.h"
#include "ranking/RankingLayer.h"
#include "ranking/TableScroll.h"
#include "support/LocalRankingServer.h"

namespace {

// The first column of the first row of a query on the server's database, "" when none.
std::string queryText(const std::string& dbPath, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      if (text != nullptr) value = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

// The ranking page against the local ranking server over real HTTP.
class RankingPageServerTest : public RankingUiFixture {
 protected:
  void SetUp() override {
    RankingUiFixture::SetUp();
    ASSERT_TRUE(server.isRunning()) << "the local ranking server did not start";
    eng::HttpClient::destroyInstance();  // the real transport
    transport = nullptr;
    ASSERT_TRUE(NetworkData::getInstance()->setServerAddress(server.address()));
    eng::SettingsStore::getInstance()->setString("uuid", "dev-me");
  }

  // Runs frames (which deliver the replies) until the condition holds or a few seconds pass.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      stepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }

  LocalRankingServer server;
};

TEST_F(RankingPageServerTest, RegisteredNameAndPostedScoresComeBackOnThePage) {
  NetworkData* net = NetworkData::getInstance();
  net->post(NetworkData::NtScore{"dev-a", "alice", 0, 1, 9000, 0, 1});
  net->post(NetworkData::NtScore{"dev-me", "", 0, 1, 5000, 1, 0});
  net->post(NetworkData::NtScore{"dev-b", "bob", 0, 1, 100, 2, 3});
  // The client sends its requests side by side; the scores must be in before the name is.
  ASSERT_TRUE(runUntil(
      [&] { return queryText(server.databasePath(), "SELECT COUNT(*) FROM scores") == "3"; }));

  buildMenu();
  arrive();

  // No name yet: the dialog comes first; the name typed there is what the lists show.
  InputTextLayer* dialog = nullptr;
  for (eng::Node* child : page->getChildren()) {
    if (auto* found = dynamic_cast<InputTextLayer*>(child)) dialog = found;
  }
  ASSERT_NE(dialog, nullptr);
  // Separators and control characters of both blocks are left out alike by the game and the
  // server: the name stored here is the name ranked there.
  typeInto(dialog->getEditBox(), "me, my\xc2\x85self@home\x7f\xc2\x9f");
  tapNode(dialog->getOkButton());
  EXPECT_EQ(GameData::getInstance()->getUserName(), "me myselfhome");
  ASSERT_TRUE(runUntil([&] {
    return queryText(server.databasePath(), "SELECT name FROM players WHERE id = 'dev-me'") ==
           "me myselfhome";
  }));

  // The arrival asked for easy; the scores are on normal.
  page->updateUI(Util::DIFFICULT_NORMAL);
  ASSERT_TRUE(runUntil([&] {
    TableScroll* list = page->getRankingList();
    return list != nullptr && list->getRows().size() == 3 && page->getRankNumber()->getNum() == 2;
  }));
  std::vector<std::string> names;
  for (const auto& row : page->getRankingList()->getRows()) names.push_back(row.name);
  EXPECT_EQ(names, (std::vector<std::string>{"alice", "me myselfhome", "bob"}));
  EXPECT_EQ(page->getScoreNumber()->getNum(), 5000);
  EXPECT_EQ(GameData::getInstance()->getHighRank(Util::STAGE_0, Util::DIFFICULT_NORMAL), 2);

  eng::WeakRef<TableScroll> topList(page->getRankingList());
  tapNode(page->getButtons().at(3));  // the toggle: the list around the player
  EXPECT_EQ(page->getListMode(), RankingLayer::NEAR_LIST);
  ASSERT_TRUE(runUntil([&] { return topList.get() == nullptr && page->getRankingList(); }));
  names.clear();
  for (const auto& row : page->getRankingList()->getRows()) names.push_back(row.name);
  EXPECT_NE(std::find(names.begin(), names.end(), "me myselfhome"), names.end());
  EXPECT_EQ(page->getRankNumber()->getNum(), 2);
}

}  // namespace
