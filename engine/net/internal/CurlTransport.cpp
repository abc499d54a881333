/*
 * Runs HTTP transfers on worker threads that share one job queue. The first start() creates the
 * threads; each worker pops a job, performs it on a curl handle of its own and calls the job's
 * done function from that worker thread. The mutex guards the queue, while the atomic stop flag is
 * also read without it, by the workers and by curl's progress callback. Shutdown is final: the
 * flag is never cleared, so a later start() drops its job without calling done.
 */
#include "engine/net/internal/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kTag = "HttpClient";

// State of one transfer, reached by the curl callbacks through their user pointer; it lives on the
// stack of perform() for as long as curl runs.
struct Transfer {
  std::string body;
  size_t cap = 0;
  bool cut = false;
  const std::atomic<bool>* stopping = nullptr;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // A reply of exactly cap bytes passes. With a cap of 10 and 8 bytes held, a chunk of 2 is kept
  // and a chunk of 3 cuts the transfer.
  if (transfer->body.size() + bytes > transfer->cap) {
    transfer->cut = true;
    return 0;  // makes curl abort the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// A nonzero result makes curl abort, which is how shutdown() ends a transfer in progress instead
// of waiting for its time-out.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  return transfer->stopping->load() ? 1 : 0;
}

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlTransport::CurlTransport(int workerCount) : workerCount(workerCount < 1 ? 1 : workerCount) {
  initCurlOnce();
}

CurlTransport::~CurlTransport() {
  shutdown();
}

void CurlTransport::start(const HttpRequest& request, const HttpLimits& limits, Done done) {
  std::lock_guard<std::mutex> lock(mutex);
  if (stopping) return;
  if (workers.empty()) {
    for (int i = 0; i < workerCount; ++i) workers.emplace_back([this] { workerLoop(); });
  }
  jobs.push_back({request, limits, std::move(done)});
  wake.notify_one();
}

void CurlTransport::shutdown() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the lock so that a worker cannot miss it between testing its wait condition and
    // falling asleep.
    stopping = true;
    jobs.clear();
  }
  wake.notify_all();
  // Joined without the lock, since a waking worker has to take the mutex before it can see the
  // flag and leave.
  for (std::thread& worker : workers) {
    if (worker.joinable()) worker.join();
  }
  workers.clear();
}

void CurlTransport::workerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (stopping) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    HttpResponse response = perform(job);
    // A response finished during shutdown is dropped here, before done is called.
    if (stopping) return;
    job.done(std::move(response));
  }
}

HttpResponse CurlTransport::perform(const Job& job) {
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.errorMessage = "cannot create a transfer";
    return response;
  }
  Transfer transfer;
  transfer.cap = job.limits.maxReplyBytes;
  transfer.stopping = &stopping;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // Without "Expect:" curl would wait for a 100-continue before sending a larger body.
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");

  curl_easy_setopt(curl, CURLOPT_URL, job.request.url.c_str());
  // Keeps curl from using signals for time-outs, which would be unsafe with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.limits.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.limits.totalTimeoutMs);
  // Refuses a reply whose announced size is over the cap before its body is read; onData() catches
  // those that announce none.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.cap));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Curl calls the progress function only when this is 0.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (job.request.method == HttpMethod::Post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // Curl keeps this pointer without copying, so the job must outlive the transfer; the explicit
    // size lets the body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(job.request.body.size()));
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }

  CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  response.statusCode = status;
  // An HTTP error status such as 404 also ends in CURLE_OK, so success means a complete reply and
  // callers must check statusCode.
  if (result == CURLE_OK) {
    response.success = true;
    response.body = std::move(transfer.body);
  } else {
    response.errorMessage = transfer.cut || result == CURLE_FILESIZE_EXCEEDED
                                ? "reply larger than " + std::to_string(transfer.cap) + " bytes"
                                : (errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
    if (!stopping) {
      logf(kTag, "request to %s failed: %s", job.request.url.c_str(),
           response.errorMessage.c_str());
    }
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

}  // namespace eng
