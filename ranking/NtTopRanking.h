#pragma once
// Reply to a top-list query: the echoed stage and difficulty, the player's own rank and
// score, and the rows in the server's order. Owns its rows.

#include <vector>

#include "ranking/NtRankingUser.h"

namespace ranking {

struct NtTopRanking {
  int stage = 0;
  int dif = 0;
  int rank = 0;
  int score = 0;
  std::vector<NtRankingUser> users;
};

}  // namespace ranking
