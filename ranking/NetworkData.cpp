/*
 * Each public call builds a form body or names a file, and send turns it into one request under
 * the server address. Posts end in a log line. Queries first store their callback in a slot, and
 * the matching finish method later checks the reply, parses it and calls whatever the slot then
 * holds. Request lambdas capture the bare singleton pointer, which works because the instance is
 * never deleted.
 */
#include "ranking/NetworkData.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "foundation/GameData.h"
#include "ranking/FormBody.h"
#include "ranking/RankingReply.h"
#include "ranking/StageListReply.h"

#ifndef HV_SERVER_URL
// Used when the build defines no address; setServerAddress can replace it at run time.
#define HV_SERVER_URL "http://127.0.0.1:8765"
#endif

namespace {

constexpr const char* kTag = "NetworkData";
// Starts and ends with a slash, while the stored address ends without one and the file names start
// without one, so urlFor joins all three with single slashes.
constexpr const char* kPathPrefix = "/app/halvoreen/";

// Any other status, even another 2xx, counts as a failure.
bool counts(const eng::HttpResponse& response) {
  return response.success && response.statusCode == 200;
}

// The posts' replies carry nothing the game uses; only the status is logged.
std::function<void(eng::HttpClient*, const eng::HttpResponse&)> logStatus(const char* what) {
  // Captures the bare pointer, so the label must outlive the request; the callers pass string
  // literals.
  return [what](eng::HttpClient*, const eng::HttpResponse& response) {
    eng::logf(kTag, "%s responseCode:%ld", what, response.statusCode);
  };
}

// Both list queries send this same body; only the script they call differs.
std::string rankingQueryBody(const ranking::NtRanking& query) {
  FormBody body;
  body.add("id", query.id).add("stage", query.stage).add("dif", query.dif);
  return body.str();
}

// Parses a ranking reply and hands it to the slot's callback, when there is one.
template <class Callback, class Parse>
void deliverRanking(const char* which, const eng::HttpResponse& response, const Callback& slot,
                    Parse parse) {
  eng::logf(kTag, "GetRankingData %s responseCode:%ld", which, response.statusCode);
  // On a failed reply the callback does not run at all, so a caller that waits for it hears
  // nothing.
  if (!counts(response) || !slot) return;
  std::string problem;
  auto reply = parse(response.body, &problem);
  if (!reply) {
    eng::logf(kTag, "GetRankingData %s: reply dropped (%s)", which, problem.c_str());
    return;
  }
  // A copy, so the callback may start a new query (which replaces the slot) while it runs.
  Callback callback = slot;
  callback(std::move(*reply));
}

// The format is handed to the logger with one int, so it needs exactly one %d. The cast checks no
// range: entries that name no stage must be gone from the values before this.
std::vector<Util::STAGE> toStages(const std::vector<int>& values, const char* format) {
  std::vector<Util::STAGE> stages;
  stages.reserve(values.size());
  for (int value : values) {
    eng::logf(kTag, format, value);
    stages.push_back(static_cast<Util::STAGE>(value));
  }
  return stages;
}

}  // namespace

NetworkData* NetworkData::getInstance() {
  // The static local runs the lambda once, on the first call.
  static NetworkData* instance = [] {
    auto* created = new NetworkData();
    created->init();
    return created;
  }();
  return instance;
}

NetworkData::NetworkData() : serverAddress(HV_SERVER_URL) {
  while (!serverAddress.empty() && serverAddress.back() == '/') serverAddress.pop_back();
}

bool NetworkData::init() {
  return true;
}

void NetworkData::post(NtName name) {
  FormBody body;
  body.add("id", name.id).add("name", name.name);
  send(eng::HttpMethod::Post, "rename.php", body.str(), logStatus("postUserName"));
}

void NetworkData::post(NtScore score) {
  FormBody body;
  body.add("id", score.id)
      .add("name", score.name)
      .add("stage", score.stage)
      .add("dif", score.dif)
      .add("score", score.score)
      .add("pid", score.pid)
      .add("sid", score.sid);
  send(eng::HttpMethod::Post, "setscore.php", body.str(), logStatus("postScoreData"));
}

void NetworkData::post(NtRequest request) {
  FormBody body;
  body.add("id", request.id).add("name", request.name).add("text", request.text);
  send(eng::HttpMethod::Post, "request.php", body.str(), logStatus("postRequestData"));
}

// The slot is filled before the request goes out. A second query replaces the callback but does
// not cancel the first request, so both replies reach the newer callback; it has to compare the
// echoed stage and difficulty itself.
void NetworkData::getTopRanking(NtRanking query, TopRankingCallback callback) {
  topRankingCallback = std::move(callback);
  send(eng::HttpMethod::Post, "getscore.php", rankingQueryBody(query),
       [this](eng::HttpClient* client, const eng::HttpResponse& response) {
         topRankingFinish(client, response);
       });
}

// Has a slot of its own, so a top query and a near query can be under way together.
void NetworkData::getNearRanking(NtRanking query, NearRankingCallback callback) {
  nearRankingCallback = std::move(callback);
  send(eng::HttpMethod::Post, "getscore_environ.php", rankingQueryBody(query),
       [this](eng::HttpClient* client, const eng::HttpResponse& response) {
         nearRankingFinish(client, response);
       });
}

void NetworkData::getVisibleStage(VisibleStageCallback callback) {
  visibleStageCallback = std::move(callback);
  send(eng::HttpMethod::Get, "data.json", std::string(),
       [this](eng::HttpClient* client, const eng::HttpResponse& response) {
         visibleStageFinish(client, response);
       });
}

void NetworkData::topRankingFinish(eng::HttpClient*, const eng::HttpResponse& response) {
  deliverRanking("top", response, topRankingCallback, RankingReply::parseTop);
}

void NetworkData::nearRankingFinish(eng::HttpClient*, const eng::HttpResponse& response) {
  deliverRanking("nearly", response, nearRankingCallback, RankingReply::parseNear);
}

// Unlike the ranking queries, this one runs its callback after a failure too, so a caller waiting
// for the lists can go on with those already stored.
void NetworkData::visibleStageFinish(eng::HttpClient*, const eng::HttpResponse& response) {
  eng::logf(kTag, "visibleStage responseCode:%ld", response.statusCode);
  if (counts(response)) {
    const StageListReply lists = StageListReply::parse(response.body);
    switch (lists.status) {
      // GameData changes only in this case; the failure cases leave both earlier lists in place.
      case StageListReply::Status::Ok: {
        auto play = toStages(lists.play, "play stage:%d");
        auto ranked = toStages(lists.ranking, "ranking stage:%d");
        if (lists.ignored > 0) {
          eng::logf(kTag, "visibleStage: left out %zu entries that name no stage", lists.ignored);
        }
        GameData::getInstance()->setSelectStage(std::move(play));
        GameData::getInstance()->setRankingStage(std::move(ranked));
        break;
      }
      case StageListReply::Status::ParseError:
        eng::logf(kTag, "json parse error");
        break;
      case StageListReply::Status::WrongShape:
        eng::logf(kTag, "visibleStage: \"play\" and \"ranking\" must be arrays of integers");
        break;
      case StageListReply::Status::TooLong:
        eng::logf(kTag, "visibleStage: reply of %zu bytes is too long", response.body.size());
        break;
    }
  }
  if (!visibleStageCallback) return;
  // Copied for the same reason as in deliverRanking: the callback may replace or clear its own
  // slot while it runs.
  auto callback = visibleStageCallback;
  callback();
}

// Clears the slot without stopping a request; a reply that still arrives is logged and dropped
// unparsed.
void NetworkData::deleteTopRankingCallback() {
  topRankingCallback = nullptr;
}

void NetworkData::deleteNearCallback() {
  nearRankingCallback = nullptr;
}

void NetworkData::deleteVisibleStageCallback() {
  visibleStageCallback = nullptr;
}

bool NetworkData::setServerAddress(const std::string& address) {
  std::string base = address;
  while (!base.empty() && base.back() == '/') base.pop_back();
  const bool http = base.rfind("http://", 0) == 0 && base.size() > 7;
  const bool https = base.rfind("https://", 0) == 0 && base.size() > 8;
  if (!http && !https) {
    eng::logf(kTag, "ignoring server address \"%s\": not an http address; keeping %s",
              address.c_str(), serverAddress.c_str());
    return false;
  }
  // Affects later requests only, since each one gets its full URL when it is sent.
  serverAddress = base;
  return true;
}

const std::string& NetworkData::getServerAddress() const {
  return serverAddress;
}

std::string NetworkData::urlFor(const std::string& file) const {
  return serverAddress + kPathPrefix + file;
}

// The one way out to the HTTP client; body and finish are taken by value and moved on.
void NetworkData::send(eng::HttpMethod method, const char* file, std::string body, Finish finish) {
  eng::HttpRequest request;
  request.url = urlFor(file);
  request.method = method;
  request.body = std::move(body);
  eng::HttpClient::getInstance()->send(request, std::move(finish));
}
