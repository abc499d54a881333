// A transport for tests: records every request and completes it either at once from a responder
// function or later, when the test calls reply(). Runs everything on the caller's thread.
#pragma once

#include <functional>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace eng {

class FakeHttpTransport : public HttpTransport {
 public:
  using Responder = std::function<HttpResponse(const HttpRequest&)>;

  // With a responder every request is answered at once; without one requests wait for reply().
  void setResponder(Responder responder);
  const std::vector<HttpRequest>& getRequests() const { return requests; }
  size_t getWaitingCount() const { return waiting.size(); }
  // Completes the waiting request at the given position (0 = the oldest still waiting).
  bool reply(size_t index, HttpResponse response);

  void start(const HttpRequest& request, const HttpLimits& limits, Done done) override;
  void shutdown() override;

 private:
  Responder responder;
  std::vector<HttpRequest> requests;
  std::vector<Done> waiting;
};

}  // namespace eng
