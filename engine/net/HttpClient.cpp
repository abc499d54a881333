/*
 * Pairs each request with its callback through a number and carries replies from the transport's
 * threads to the thread that polls. send() files the callback under a fresh id and gives the
 * transport a done function that puts the response into the mailbox; pollCompletions() takes
 * replies out one by one and runs the callback filed under the same id. The lock covers the
 * mailbox alone, so the callback table, the limits and the transport must stay with the one thread
 * that sends and polls.
 */
#include "engine/net/HttpClient.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/net/internal/CurlTransport.h"

namespace eng {

bool HttpClient::awaitReplies = false;

namespace {

std::unique_ptr<HttpClient>& sharedClient() {
  static std::unique_ptr<HttpClient> client;
  return client;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
  auto& client = sharedClient();
  if (!client) {
    client = std::make_unique<HttpClient>(std::make_unique<CurlTransport>());
  }
  return client.get();
}

void HttpClient::pollSharedCompletions() {
  if (auto& shared = sharedClient()) shared->pollCompletions();
}

void HttpClient::setAwaitReplies(bool await) {
  awaitReplies = await;
}

void HttpClient::destroyInstance() {
  sharedClient().reset();
}

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport)
    : transport(std::move(transport)), mailbox(std::make_shared<Mailbox>()) {}

// Stops the transport while the other members still exist; callbacks that are still waiting are
// destroyed without being run.
HttpClient::~HttpClient() {
  if (transport) transport->shutdown();
}

void HttpClient::send(const HttpRequest& request, Callback callback) {
  if (!transport) {
    logf("HttpClient", "no transport; request to %s dropped", request.url.c_str());
    return;
  }
  uint64_t id = nextId++;
  callbacks[id] = std::move(callback);
  std::weak_ptr<Mailbox> box = mailbox;
  // The done function captures the mailbox weakly and not the client, so a reply that comes after
  // the mailbox was replaced or destroyed is simply discarded.
  transport->start(request, limits, [box, id](HttpResponse response) {
    if (auto target = box.lock()) {
      std::lock_guard<std::mutex> lock(target->mutex);
      target->arrived.emplace_back(id, std::move(response));
      target->changed.notify_all();
    }
  });
}

int HttpClient::pollCompletions() {
  int delivered = 0;
  // With the default limits the wait lasts at most 5000 + 10000 + 1000 = 16000 ms.
  if (awaitReplies && !callbacks.empty()) {
    // Bounded by the transfer limits, so a transport that never answers only slows the frame.
    const auto longest =
        std::chrono::milliseconds(limits.connectTimeoutMs + limits.totalTimeoutMs + 1000);
    std::unique_lock<std::mutex> lock(mailbox->mutex);
    if (!mailbox->changed.wait_for(lock, longest,
                                   [this] { return mailbox->arrived.size() >= callbacks.size(); }))
      logf("HttpClient", "replies still open after %lld ms; the frame goes on",
           static_cast<long long>(longest.count()));
  }
  // One at a time and without the lock held: a callback may send new requests.
  for (;;) {
    std::pair<uint64_t, HttpResponse> next;
    {
      std::lock_guard<std::mutex> lock(mailbox->mutex);
      if (mailbox->arrived.empty()) break;
      next = std::move(mailbox->arrived.front());
      mailbox->arrived.pop_front();
    }
    auto found = callbacks.find(next.first);
    if (found == callbacks.end()) continue;
    // Moved out and erased before the call, so getOpenCount() no longer counts this request while
    // its callback runs, and changes the callback makes to the table cannot disturb the entry in
    // use.
    Callback callback = std::move(found->second);
    callbacks.erase(found);
    if (callback) callback(this, next.second);
    ++delivered;
  }
  return delivered;
}

void HttpClient::setTransport(std::unique_ptr<HttpTransport> newTransport) {
  if (transport) transport->shutdown();
  transport = std::move(newTransport);
  callbacks.clear();
  // Completions of the old transport must not reach the callbacks of the new one.
  mailbox = std::make_shared<Mailbox>();
}

void HttpClient::setTimeouts(long connectMs, long totalMs) {
  limits.connectTimeoutMs = connectMs;
  limits.totalTimeoutMs = totalMs;
}

void HttpClient::setMaxReplyBytes(size_t bytes) {
  limits.maxReplyBytes = bytes;
}

}  // namespace eng
