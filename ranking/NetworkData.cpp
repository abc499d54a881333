#include "ranking/NetworkData.h"

#include <utility>

#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "foundation/GameData.h"
#include "ranking/FormBody.h"
#include "ranking/RankingReply.h"
#include "ranking/StageListReply.h"

#ifndef HV_SERVER_URL
#define HV_SERVER_URL "http://127.0.0.1:8765"
#endif

namespace {

constexpr const char* kTag = "NetworkData";
constexpr const char* kPathPrefix = "/app/halvoreen/";

bool counts(const eng::HttpResponse& response) {
  return response.success && response.statusCode == 200;
}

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
  send(eng::HttpMethod::Post, "rename.php", body.str(),
       [](eng::HttpClient*, const eng::HttpResponse& response) {
         eng::logf(kTag, "postUserName responseCode:%ld", response.statusCode);
       });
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
  send(eng::HttpMethod::Post, "setscore.php", body.str(),
       [](eng::HttpClient*, const eng::HttpResponse& response) {
         eng::logf(kTag, "postScoreData responseCode:%ld", response.statusCode);
       });
}

void NetworkData::post(NtRequest request) {
  FormBody body;
  body.add("id", request.id).add("name", request.name).add("text", request.text);
  send(eng::HttpMethod::Post, "request.php", body.str(),
       [](eng::HttpClient*, const eng::HttpResponse& response) {
         eng::logf(kTag, "postRequestData responseCode:%ld", response.statusCode);
       });
}

void NetworkData::getTopRanking(NtRanking query, TopRankingCallback callback) {
  topRankingCallback = std::move(callback);
  FormBody body;
  body.add("id", query.id).add("stage", query.stage).add("dif", query.dif);
  send(eng::HttpMethod::Post, "getscore.php", body.str(),
       [this](eng::HttpClient* client, const eng::HttpResponse& response) {
         topRankingFinish(client, response);
       });
}

void NetworkData::getNearRanking(NtRanking query, NearRankingCallback callback) {
  nearRankingCallback = std::move(callback);
  FormBody body;
  body.add("id", query.id).add("stage", query.stage).add("dif", query.dif);
  send(eng::HttpMethod::Post, "getscore_environ.php", body.str(),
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
  eng::logf(kTag, "GetRankingData top responseCode:%ld", response.statusCode);
  if (!counts(response) || !topRankingCallback) return;
  std::string problem;
  auto reply = RankingReply::parseTop(response.body, &problem);
  if (!reply) {
    eng::logf(kTag, "GetRankingData top: reply dropped (%s)", problem.c_str());
    return;
  }
  // A copy, so the callback may start a new query (which replaces the slot) while it runs.
  auto callback = topRankingCallback;
  callback(std::move(*reply));
}

void NetworkData::nearRankingFinish(eng::HttpClient*, const eng::HttpResponse& response) {
  eng::logf(kTag, "GetRankingData nearly responseCode:%ld", response.statusCode);
  if (!counts(response) || !nearRankingCallback) return;
  std::string problem;
  auto reply = RankingReply::parseNear(response.body, &problem);
  if (!reply) {
    eng::logf(kTag, "GetRankingData nearly: reply dropped (%s)", problem.c_str());
    return;
  }
  auto callback = nearRankingCallback;
  callback(std::move(*reply));
}

void NetworkData::visibleStageFinish(eng::HttpClient*, const eng::HttpResponse& response) {
  eng::logf(kTag, "visibleStage responseCode:%ld", response.statusCode);
  if (counts(response)) {
    const StageListReply lists = StageListReply::parse(response.body);
    switch (lists.status) {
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
  auto callback = visibleStageCallback;
  callback();
}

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
  serverAddress = base;
  return true;
}

const std::string& NetworkData::getServerAddress() const {
  return serverAddress;
}

std::string NetworkData::urlFor(const std::string& file) const {
  return serverAddress + kPathPrefix + file;
}

void NetworkData::send(eng::HttpMethod method, const char* file, std::string body, Finish finish) {
  eng::HttpRequest request;
  request.url = urlFor(file);
  request.method = method;
  request.body = std::move(body);
  eng::HttpClient::getInstance()->send(request, std::move(finish));
}
