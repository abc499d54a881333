// The part of the HTTP client that moves bytes: the real one runs transfers on worker threads,
// a fake one lets tests answer by hand. Owned by the HttpClient.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace eng {

struct HttpLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 10000;
  size_t maxReplyBytes = 4 * 1024 * 1024;
};

class HttpTransport {
 public:
  using Done = std::function<void(HttpResponse)>;

  virtual ~HttpTransport() = default;
  // Starts a transfer; done is called exactly once, from any thread, unless the transport is
  // shut down first.
  virtual void start(const HttpRequest& request, const HttpLimits& limits, Done done) = 0;
  // Aborts what is running and waits for the workers; no done is called afterwards.
  virtual void shutdown() = 0;
};

}  // namespace eng
