/*
 * Runs NetworkData against a fake transport that records requests and lets a test answer them by
 * hand, in the order it chooses. A query or post leaves a request waiting; answer supplies the
 * reply and polls the client, and the test then checks the log, the callbacks and the lists in
 * GameData. NetworkData and GameData are shared between tests, so SetUp empties the stage lists
 * and sets a test address, and TearDown drops the callbacks and restores the address.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "foundation/GameData.h"
#include "ranking/NetworkData.h"
#include "support/FakeHttpTransport.h"

namespace {

const std::string kBase = "http://ranking.test:8080";

class NetworkDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<eng::FakeHttpTransport>();
    // The plain pointer is taken before ownership moves to the client. It may be used until
    // TearDown destroys the client.
    transport = fake.get();
    eng::HttpClient::getInstance()->setTransport(std::move(fake));
    net = NetworkData::getInstance();
    savedAddress = net->getServerAddress();
    ASSERT_TRUE(net->setServerAddress(kBase));
    GameData::getInstance()->setSelectStage({});
    GameData::getInstance()->setRankingStage({});
  }
  // The callbacks capture local variables of the test body by reference, and those are gone by
  // now. One left behind in the shared instance would refer to dead variables when a later reply
  // arrived.
  void TearDown() override {
    net->deleteTopRankingCallback();
    net->deleteNearCallback();
    net->deleteVisibleStageCallback();
    net->setServerAddress(savedAddress);
    eng::HttpClient::destroyInstance();
  }

  // Completes the request at that place among the ones still waiting (0 = the oldest) and
  // delivers it the way the frame loop does.
  void answer(std::size_t waiting, bool success, long status, const std::string& body) {
    eng::HttpResponse response;
    response.success = success;
    response.statusCode = status;
    response.body = body;
    // A failed ASSERT leaves only this helper; the test body goes on after the call.
    ASSERT_TRUE(transport->reply(waiting, response));
    // The reply is only queued until the client is polled, so callbacks have run by the time this
    // returns.
    eng::HttpClient::getInstance()->pollCompletions();
  }
  void answerOldest(bool success, long status, const std::string& body) {
    answer(0, success, status, body);
  }

  NetworkData* net = nullptr;
  eng::FakeHttpTransport* transport = nullptr;
  std::string savedAddress;
};

TEST_F(NetworkDataTest, SendsTheSixRequestsWithExactPathsAndBodies) {
  net->post(NetworkData::NtName{"dev-1", "a&b=c"});
  // The numbers stand in the order stage, dif, score, pid, sid, so 2, 4, 0, 1, 0 become
  // stage=2&dif=4&score=0&pid=1&sid=0. The zeros are sent, not left out.
  net->post(NetworkData::NtScore{"dev-1", "あ b", 2, 4, 0, 1, 0});
  net->post(NetworkData::NtRequest{"dev-1", "", "more stages\n100%"});
  net->getTopRanking(NetworkData::NtRanking{"dev-1", 3, 1}, [](NetworkData::NtTopRanking) {});
  // A negative number goes out as it is, here dif=-2.
  net->getNearRanking(NetworkData::NtRanking{"dev 1", 0, -2}, [](NetworkData::NtNearRanking) {});
  net->getVisibleStage([] {});

  struct Expected {
    eng::HttpMethod method;
    std::string url;
    std::string body;
  };
  const std::string app = kBase + "/app/halvoreen/";
  const Expected expected[] = {
      {eng::HttpMethod::Post, app + "rename.php", "id=dev-1&name=a%26b%3Dc"},
      {eng::HttpMethod::Post, app + "setscore.php",
       "id=dev-1&name=%E3%81%82%20b&stage=2&dif=4&score=0&pid=1&sid=0"},
      {eng::HttpMethod::Post, app + "request.php", "id=dev-1&name=&text=more%20stages%0A100%25"},
      {eng::HttpMethod::Post, app + "getscore.php", "id=dev-1&stage=3&dif=1"},
      {eng::HttpMethod::Post, app + "getscore_environ.php", "id=dev%201&stage=0&dif=-2"},
      {eng::HttpMethod::Get, app + "data.json", ""},
  };
  const auto& sent = transport->getRequests();
  // The sizes must agree before the loop, which indexes both lists with the same i.
  ASSERT_EQ(sent.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(sent[i].method, expected[i].method) << i;
    EXPECT_EQ(sent[i].url, expected[i].url) << i;
    EXPECT_EQ(sent[i].body, expected[i].body) << i;
  }
}

TEST_F(NetworkDataTest, PostRepliesAreOnlyLoggedWithTheirStatus) {
  eng::LogCapture log;
  net->post(NetworkData::NtName{"i", "n"});
  net->post(NetworkData::NtScore{"i", "n", 0, 0, 10, 0, 1});
  net->post(NetworkData::NtRequest{"i", "n", "t"});
  // Replies go to the oldest request first, so 200 belongs to the name, 0 to the score and 500 to
  // the request text. The failed transfer is logged with the status it carries.
  answerOldest(true, 200, "ok");
  answerOldest(false, 0, "");
  answerOldest(true, 500, "@@@");
  EXPECT_TRUE(log.contains("postUserName responseCode:200"));
  EXPECT_TRUE(log.contains("postScoreData responseCode:0"));
  EXPECT_TRUE(log.contains("postRequestData responseCode:500"));
}

TEST_F(NetworkDataTest, TopListReplyReachesTheCallbackParsed) {
  std::vector<NetworkData::NtTopRanking> got;
  net->getTopRanking({"i", 3, 1}, [&](NetworkData::NtTopRanking r) { got.push_back(r); });
  eng::LogCapture log;
  // The part before the first @ is the header: stage 3, dif 1, rank 12, score 345. The rest are
  // users: bob's record stops after four fields, so his sid becomes -1, and the record without a
  // name is dropped, which leaves two users.
  answerOldest(true, 200, "3,1,12,345@alice,1,990,0,1@bob,2,,1@,,500");
  EXPECT_TRUE(log.contains("GetRankingData top responseCode:200"));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].stage, 3);
  EXPECT_EQ(got[0].rank, 12);
  EXPECT_EQ(got[0].score, 345);
  ASSERT_EQ(got[0].users.size(), 2u);
  EXPECT_EQ(got[0].users[1].name, "bob");
  EXPECT_EQ(got[0].users[1].sid, -1);
}

TEST_F(NetworkDataTest, RankingRepliesThatDoNotCountCallNothing) {
  struct Case {
    bool succeeded;
    long status;
    std::string body;
  };
  // A reply counts only if the transfer succeeded, the status is good and the header has enough
  // numbers. The 404 and the failed 200 carry usable bodies, so they are refused for their status
  // or flag alone; 7 is refused because one number is too few.
  const Case cases[] = {
      {false, 0, "0,0,0,0"}, {true, 404, "0,0,0,0"}, {true, 200, ""},
      {true, 200, "@"},      {true, 200, "7"},       {false, 200, "0,0"},
  };
  int topCalls = 0;
  int nearCalls = 0;
  for (const auto& c : cases) {
    // A new capture per case, so that a status logged for an earlier case cannot satisfy the
    // checks below.
    eng::LogCapture log;
    net->getTopRanking({"i", 0, 0}, [&](NetworkData::NtTopRanking) { ++topCalls; });
    answerOldest(c.succeeded, c.status, c.body);
    net->getNearRanking({"i", 0, 0}, [&](NetworkData::NtNearRanking) { ++nearCalls; });
    answerOldest(c.succeeded, c.status, c.body);
    EXPECT_TRUE(log.contains("GetRankingData top responseCode:" + std::to_string(c.status)));
    EXPECT_TRUE(log.contains("GetRankingData nearly responseCode:" + std::to_string(c.status)));
  }
  EXPECT_EQ(topCalls, 0);
  EXPECT_EQ(nearCalls, 0);
}

TEST_F(NetworkDataTest, NearListHeaderOnlyAndEmptyRecords) {
  std::vector<NetworkData::NtNearRanking> got;
  net->getNearRanking({"i", 0, 1}, [&](NetworkData::NtNearRanking r) { got.push_back(r); });
  net->getNearRanking({"i", 2, 3}, [&](NetworkData::NtNearRanking r) { got.push_back(r); });
  // The doubled @ encloses an empty record, which is skipped, so x with rank 5 is the only user.
  // The header-only reply after it is still valid and calls back with no users.
  answerOldest(true, 200, "0,1@@x,5");
  answerOldest(true, 200, "2,3");
  ASSERT_EQ(got.size(), 2u);
  ASSERT_EQ(got[0].users.size(), 1u);
  EXPECT_EQ(got[0].users[0].name, "x");
  EXPECT_EQ(got[0].users[0].rank, 5);
  EXPECT_EQ(got[1].stage, 2);
  EXPECT_EQ(got[1].dif, 3);
  EXPECT_TRUE(got[1].users.empty());
}

TEST_F(NetworkDataTest, TwoOpenQueriesOfOneKindBothAnswerTheLaterCallback) {
  std::vector<int> first;
  std::vector<int> second;
  net->getTopRanking({"i", 0, 0}, [&](NetworkData::NtTopRanking r) { first.push_back(r.stage); });
  net->getTopRanking({"i", 1, 0}, [&](NetworkData::NtTopRanking r) { second.push_back(r.stage); });
  // Answers the newer request first; the older one then is the only one waiting, at place 0. There
  // is one callback per kind, and the second query has replaced the first one's, so both replies
  // reach second, as 1 and then 0.
  answer(1, true, 200, "1,0,0,0");
  answer(0, true, 200, "0,0,0,0");
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, (std::vector<int>{1, 0}));

  std::vector<int> nearStages;
  // Its reply arrives too, but it goes to the callback of the next query, so FAIL is not reached.
  net->getNearRanking({"i", 2, 0}, [](NetworkData::NtNearRanking) { FAIL(); });
  net->getNearRanking({"i", 3, 0},
                      [&](NetworkData::NtNearRanking r) { nearStages.push_back(r.stage); });
  answerOldest(true, 200, "2,0");
  answerOldest(true, 200, "3,0");
  EXPECT_EQ(nearStages, (std::vector<int>{2, 3}));
}

TEST_F(NetworkDataTest, RepliesAfterTheDeleteOperationOnlyLog) {
  int calls = 0;
  net->getTopRanking({"i", 0, 0}, [&](NetworkData::NtTopRanking) { ++calls; });
  net->getNearRanking({"i", 0, 0}, [&](NetworkData::NtNearRanking) { ++calls; });
  net->getVisibleStage([&] { ++calls; });
  // Deleting a callback does not withdraw the request: all three are still waiting and can be
  // answered below.
  net->deleteTopRankingCallback();
  net->deleteNearCallback();
  net->deleteVisibleStageCallback();
  eng::LogCapture log;
  answerOldest(true, 200, "0,0,0,0@a,1");
  answerOldest(true, 200, "0,0@a,1");
  answerOldest(true, 200, R"({"play":[0],"ranking":[0]})");
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.contains("GetRankingData top responseCode:200"));
  EXPECT_TRUE(log.contains("GetRankingData nearly responseCode:200"));
}

TEST_F(NetworkDataTest, ACallbackMayStartTheNextQueryOfItsKind) {
  int calls = 0;
  net->getTopRanking({"i", 0, 0}, [&](NetworkData::NtTopRanking) {
    ++calls;
    // Starts a query while the callback of its own kind is running. If the callback were cleared
    // after it returned, this new one would be lost and the count would stay at 1 instead of 1 +
    // 10 = 11.
    net->getTopRanking({"i", 1, 0}, [&](NetworkData::NtTopRanking) { calls += 10; });
  });
  answerOldest(true, 200, "0,0");
  answerOldest(true, 200, "1,0");
  EXPECT_EQ(calls, 11);
}

TEST_F(NetworkDataTest, StageListSuccessStoresBothListsAndCallsBackOnce) {
  int calls = 0;
  net->getVisibleStage([&] { ++calls; });
  eng::LogCapture log;
  answerOldest(true, 200, R"({"play":[0,1],"ranking":[0]})");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(GameData::getInstance()->getSelectStage(),
            (std::vector<Util::STAGE>{Util::STAGE_0, Util::STAGE_1}));
  EXPECT_EQ(GameData::getInstance()->getRankingStage(), (std::vector<Util::STAGE>{Util::STAGE_0}));
  const auto lines = log.messages();
  std::vector<std::string> stageLines;
  for (const auto& line : lines) {
    // The status line visibleStage responseCode: does not contain stage: and so is left out. What
    // remains must list the play stages before the ranking stages.
    if (line.find("stage:") != std::string::npos) stageLines.push_back(line);
  }
  EXPECT_EQ(stageLines,
            (std::vector<std::string>{"play stage:0", "play stage:1", "ranking stage:0"}));
  EXPECT_TRUE(log.contains("visibleStage responseCode:200"));
}

TEST_F(NetworkDataTest, StageListFailuresCallBackOnceAndKeepTheLists) {
  // These two stages appear in none of the replies below, so any write to the lists would show.
  GameData::getInstance()->setSelectStage({Util::STAGE_2});
  GameData::getInstance()->setRankingStage({Util::STAGE_3});
  struct Case {
    bool succeeded;
    long status;
    std::string body;
    const char* logLine;
  };
  // The 404 carries a complete body, so the status alone must stop it. The others fail in parsing,
  // or parse but have the wrong shape: a number in place of a list, or an array around the object.
  const Case cases[] = {
      {true, 404, R"({"play":[0],"ranking":[0]})", "visibleStage responseCode:404"},
      {false, 0, "", "visibleStage responseCode:0"},
      {true, 200, R"({"play":[0],"ranking":)", "json parse error"},
      {true, 200, "", "json parse error"},
      {true, 200, R"({"play":1,"ranking":[0]})", "must be arrays of integers"},
      {true, 200, R"([{"play":[0],"ranking":[0]}])", "must be arrays of integers"},
  };
  for (const auto& c : cases) {
    int calls = 0;
    net->getVisibleStage([&] { ++calls; });
    eng::LogCapture log;
    answerOldest(c.succeeded, c.status, c.body);
    // The callback comes on failure as well, so being called does not tell that the lists are new.
    EXPECT_EQ(calls, 1) << c.body;
    EXPECT_TRUE(log.contains(c.logLine)) << c.body;
    EXPECT_EQ(GameData::getInstance()->getSelectStage(), (std::vector<Util::STAGE>{Util::STAGE_2}));
    EXPECT_EQ(GameData::getInstance()->getRankingStage(),
              (std::vector<Util::STAGE>{Util::STAGE_3}));
  }
}

TEST_F(NetworkDataTest, StageListsKeepOnlyStagesThatExist) {
  int calls = 0;
  net->getVisibleStage([&] { ++calls; });
  // Unknown stages are dropped one by one without failing the reply: 7 and -1 go, 3 and 0 stay in
  // the order sent. A list with only unknown stages becomes empty.
  answerOldest(true, 200, R"({"play":[3,7,-1,0],"ranking":[4]})");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(GameData::getInstance()->getSelectStage(),
            (std::vector<Util::STAGE>{Util::STAGE_3, Util::STAGE_0}));
  EXPECT_TRUE(GameData::getInstance()->getRankingStage().empty());
}

TEST_F(NetworkDataTest, ServerAddressTakesHttpAddressesOnly) {
  // Holds only while every earlier test has put the address back, as TearDown does.
  EXPECT_EQ(savedAddress, HV_SERVER_URL);
  // The slash at the end is removed on storing, so that urlFor does not put two in a row.
  EXPECT_TRUE(net->setServerAddress("http://127.0.0.1:9000/"));
  EXPECT_EQ(net->urlFor("data.json"), "http://127.0.0.1:9000/app/halvoreen/data.json");
  eng::LogCapture log;
  for (const char* bad : {"", "127.0.0.1:9000", "ftp://x", "http://", "file:///etc"}) {
    EXPECT_FALSE(net->setServerAddress(bad)) << bad;
  }
  EXPECT_TRUE(log.contains("ignoring server address"));
  EXPECT_EQ(net->getServerAddress(), "http://127.0.0.1:9000");
}

}  // namespace
