// Feeds arbitrary bytes to the ranking client's reply handling: the two text lists and the JSON
// stage list, both as pure parses and through the client's handlers. Every reply must end
// without a fault, respect the caps and call each callback at most once (the stage list
// exactly once).

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/files/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransport.h"
#include "foundation/GameData.h"
#include "ranking/NetworkData.h"
#include "ranking/RankingReply.h"
#include "ranking/StageListReply.h"

namespace {

// The queries' own requests never leave the process: each fails at once.
class RefusingTransport : public eng::HttpTransport {
 public:
  void start(const eng::HttpRequest&, const eng::HttpLimits&, Done done) override {
    done(eng::HttpResponse{});
  }
  void shutdown() override {}
};

bool inStages(const std::vector<int>& stages) {
  for (int stage : stages) {
    if (stage < 0 || stage >= StageListReply::kStageCount) return false;
  }
  return true;
}

void checkPureParsers(std::string_view body) {
  if (auto top = RankingReply::parseTop(body)) {
    if (top->users.size() > RankingReply::kMaxRows || top->rank < 0 || top->score < 0) abort();
    for (const auto& user : top->users) {
      if (user.rank == -1 || user.score < 0 || user.name.size() > RankingReply::kMaxNameBytes)
        abort();
    }
  }
  if (auto near = RankingReply::parseNear(body)) {
    if (near->users.size() > RankingReply::kMaxRows) abort();
    for (const auto& user : near->users) {
      if (user.rank == -1) abort();
    }
  }
  const StageListReply lists = StageListReply::parse(body);
  if (!inStages(lists.play) || !inStages(lists.ranking)) abort();
}

void checkHandlers(std::string_view body) {
  NetworkData* net = NetworkData::getInstance();
  eng::HttpResponse response;
  response.success = true;
  response.statusCode = 200;
  response.body = std::string(body);

  int topCalls = 0;
  int nearCalls = 0;
  int stageCalls = 0;
  net->getTopRanking({"fuzz", 0, 0}, [&](NetworkData::NtTopRanking) { ++topCalls; });
  net->getNearRanking({"fuzz", 0, 0}, [&](NetworkData::NtNearRanking) { ++nearCalls; });
  net->getVisibleStage([&] { ++stageCalls; });
  net->topRankingFinish(nullptr, response);
  net->nearRankingFinish(nullptr, response);
  net->visibleStageFinish(nullptr, response);
  if (topCalls > 1 || nearCalls > 1 || stageCalls != 1) abort();
  for (Util::STAGE stage : GameData::getInstance()->getSelectStage()) {
    if (!Util::isStage(stage)) abort();
  }
  net->deleteTopRankingCallback();
  net->deleteNearCallback();
  net->deleteVisibleStageCallback();
  // The refused requests' replies find empty slots and only log.
  eng::HttpClient::getInstance()->pollCompletions();
}

}  // namespace

static std::string& dataDir() {
  static std::string dir;
  return dir;
}

static void removeDataDir() {
  std::error_code ignored;
  if (!dataDir().empty()) std::filesystem::remove_all(dataDir(), ignored);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The save data must not land in the user's own data folder.
  char dir[] = "/tmp/hv-fuzz-XXXXXX";
  if (mkdtemp(dir)) {
    dataDir() = dir;
    eng::FileUtils::getInstance()->setDataDir(dir);
    std::atexit(removeDataDir);
  }
  eng::HttpClient::getInstance()->setTransport(std::make_unique<RefusingTransport>());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  checkPureParsers(body);
  checkHandlers(body);
  return 0;
}
