// Asynchronous HTTP requests for the game. send() returns at once; the transfer runs on the
// transport's worker threads and its completion callback runs on the main thread, in arrival
// order, when the frame loop calls pollCompletions(). The client owns its transport.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransport.h"

namespace eng {

class HttpClient {
 public:
  using Callback = std::function<void(HttpClient* client, const HttpResponse& response)>;

  // The shared client over libcurl, created on first use.
  static HttpClient* getInstance();
  // The frame's reply point: delivers the shared client's completions, if it exists.
  static void pollSharedCompletions();
  // Ends the shared client (its open requests are dropped); the next getInstance() makes a new one.
  static void destroyInstance();
  // Headless runs turn this on: every poll first waits (within the request timeouts) until each
  // request already sent has its reply, so a scripted run sees every reply at the same frame
  // whatever the speed of the network.
  static void setAwaitReplies(bool await);

  explicit HttpClient(std::unique_ptr<HttpTransport> transport);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Without a transport the request is dropped (logged) and its callback never runs.
  void send(const HttpRequest& request, Callback callback);
  // Runs the callbacks of every completion that has arrived; returns how many ran.
  int pollCompletions();
  // Replaces the transport; requests still open on the old one are dropped.
  void setTransport(std::unique_ptr<HttpTransport> transport);
  void setTimeouts(long connectMs, long totalMs);
  void setMaxReplyBytes(size_t bytes);
  const HttpLimits& getLimits() const { return limits; }
  // Requests sent whose callbacks have not run yet.
  size_t getOpenCount() const { return callbacks.size(); }

 private:
  // Shared with the transport's done functions so that a late completion never reaches a dead
  // client.
  struct Mailbox {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<uint64_t, HttpResponse>> arrived;
  };

  std::unique_ptr<HttpTransport> transport;
  std::shared_ptr<Mailbox> mailbox;
  std::unordered_map<uint64_t, Callback> callbacks;
  uint64_t nextId = 1;
  HttpLimits limits;
  static bool awaitReplies;
};

}  // namespace eng
