#pragma once
// One row of a ranking list as the server sent it. Start values mark missing fields:
// rank -1 (such a row never reaches a caller), characters -1 (no character).

#include <string>

namespace ranking {

struct NtRankingUser {
  std::string name;
  int rank = -1;
  int score = 0;
  int pid = -1;
  int sid = -1;
};

}  // namespace ranking
