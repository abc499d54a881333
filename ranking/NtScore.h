#pragma once
// Score upload of one finished stage, filled by the result screen and passed by value.
// Plain value type: the stored identity plus stage, difficulty, score and the two characters.

#include <string>

namespace ranking {

struct NtScore {
  std::string id;
  std::string name;
  int stage = 0;
  int dif = 0;
  int score = 0;
  int pid = 0;
  int sid = 0;
};

}  // namespace ranking
