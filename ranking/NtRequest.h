#pragma once
// Free-text request to the makers, sent from the settings page's form.
// Plain value type: the stored identity and the typed text.

#include <string>

namespace ranking {

struct NtRequest {
  std::string id;
  std::string name;
  std::string text;
};

}  // namespace ranking
