#pragma once
// Name registration sent to the ranking server: the device identifier and the name just typed.
// Plain value type; the sender copies it into the request body and keeps nothing.

#include <string>

namespace ranking {

struct NtName {
  std::string id;
  std::string name;
};

}  // namespace ranking
