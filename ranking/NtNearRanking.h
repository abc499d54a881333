#pragma once
// Reply to the query of the list around the player: the echoed stage and difficulty and
// the rows in the server's order. Owns its rows.

#include <vector>

#include "ranking/NtRankingUser.h"

namespace ranking {

struct NtNearRanking {
  int stage = 0;
  int dif = 0;
  std::vector<NtRankingUser> users;
};

}  // namespace ranking
