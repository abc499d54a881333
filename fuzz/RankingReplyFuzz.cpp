// Feeds arbitrary bytes to the parsers of the ranking server's replies: both text lists and
// the JSON stage list. Every parse must end without a fault and respect the caps.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ranking/RankingReply.h"
#include "ranking/StageListReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);

  if (auto top = RankingReply::parseTop(body)) {
    if (top->users.size() > RankingReply::kMaxRows || top->rank < 0 || top->score < 0) abort();
    for (const auto& user : top->users) {
      if (user.rank < 0 || user.score < 0 || user.name.size() > RankingReply::kMaxNameBytes)
        abort();
    }
  }
  if (auto near = RankingReply::parseNear(body)) {
    if (near->users.size() > RankingReply::kMaxRows) abort();
  }

  const StageListReply lists = StageListReply::parse(body);
  for (int stage : lists.play) {
    if (stage < 0 || stage >= StageListReply::kStageCount) abort();
  }
  for (int stage : lists.ranking) {
    if (stage < 0 || stage >= StageListReply::kStageCount) abort();
  }
  return 0;
}
