#pragma once
// One ranking query: whose list (device identifier) for which stage and difficulty.
// Plain value type passed by value.

#include <string>

namespace ranking {

struct NtRanking {
  std::string id;
  int stage = 0;
  int dif = 0;
};

}  // namespace ranking
