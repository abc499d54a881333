// One HTTP request as the game describes it: address, method and raw body bytes.
// A plain value; the client copies it into its transfer.
#pragma once

#include <string>

namespace eng {

enum class HttpMethod { Get, Post };

struct HttpRequest {
  std::string url;
  HttpMethod method = HttpMethod::Get;
  std::string body;  // raw bytes, sent as they are
};

}  // namespace eng
