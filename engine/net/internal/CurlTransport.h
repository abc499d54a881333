// HTTP transfers through libcurl on a small pool of worker threads. Follows no redirects,
// enforces the connect and total time-outs and cuts replies larger than the cap.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace eng {

class CurlTransport : public HttpTransport {
 public:
  explicit CurlTransport(int workerCount = 3);
  ~CurlTransport() override;

  void start(const HttpRequest& request, const HttpLimits& limits, Done done) override;
  void shutdown() override;

 private:
  struct Job {
    HttpRequest request;
    HttpLimits limits;
    Done done;
  };

  void workerLoop();
  HttpResponse perform(const Job& job);

  int workerCount;
  std::vector<std::thread> workers;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::atomic<bool> stopping{false};
};

}  // namespace eng
