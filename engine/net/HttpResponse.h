// The outcome of one HTTP request: whether the transfer completed, the status code received and
// the body bytes. A plain value handed to the completion callback.
#pragma once

#include <string>

namespace eng {

struct HttpResponse {
  // True only when a whole reply arrived (any status code); refused, timed-out, cut or aborted
  // transfers are false.
  bool success = false;
  long statusCode = 0;
  std::string body;
  std::string errorMessage;
};

}  // namespace eng
