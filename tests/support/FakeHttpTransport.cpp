/*
 * Answers a request inside start() when a responder is set, and otherwise keeps its callback until
 * reply() runs it or shutdown() drops it uncalled.
 */
#include "support/FakeHttpTransport.h"

namespace eng {

void FakeHttpTransport::setResponder(Responder newResponder) {
  responder = std::move(newResponder);
}

void FakeHttpTransport::start(const HttpRequest& request, const HttpLimits&, Done done) {
  requests.push_back(request);
  if (responder) {
    done(responder(request));
  } else {
    waiting.push_back(std::move(done));
  }
}

bool FakeHttpTransport::reply(size_t index, HttpResponse response) {
  if (index >= waiting.size()) return false;
  // Moved out and erased before it runs, so the callback may start another request.
  Done done = std::move(waiting[index]);
  waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(index));
  done(std::move(response));
  return true;
}

void FakeHttpTransport::shutdown() {
  waiting.clear();
}

}  // namespace eng
