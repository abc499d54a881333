#pragma once
// The one client of the ranking server: the three posts (name, score, request text), the top
// list, the list around the player and the server's stage lists. Every exchange is one
// asynchronous request; each query kind keeps one callback slot, and a reply goes to whatever
// callback its slot holds when the reply arrives. A singleton that lives until the process
// ends; it owns its callbacks. Requests go through the engine's shared HTTP client.

#include <functional>
#include <string>

#include "engine/net/HttpRequest.h"
#include "ranking/NtName.h"
#include "ranking/NtNearRanking.h"
#include "ranking/NtRanking.h"
#include "ranking/NtRankingUser.h"
#include "ranking/NtRequest.h"
#include "ranking/NtScore.h"
#include "ranking/NtTopRanking.h"

namespace eng {
class HttpClient;
struct HttpResponse;
}  // namespace eng

class NetworkData {
 public:
  using NtName = ranking::NtName;
  using NtScore = ranking::NtScore;
  using NtRequest = ranking::NtRequest;
  using NtRanking = ranking::NtRanking;
  using NtRankingUser = ranking::NtRankingUser;
  using NtTopRanking = ranking::NtTopRanking;
  using NtNearRanking = ranking::NtNearRanking;
  using TopRankingCallback = std::function<void(NtTopRanking)>;
  using NearRankingCallback = std::function<void(NtNearRanking)>;
  using VisibleStageCallback = std::function<void()>;

  static NetworkData* getInstance();
  bool init();

  void post(NtName name);
  void post(NtScore score);
  void post(NtRequest request);
  void getTopRanking(NtRanking query, TopRankingCallback callback);
  void getNearRanking(NtRanking query, NearRankingCallback callback);
  void getVisibleStage(VisibleStageCallback callback);

  void topRankingFinish(eng::HttpClient* client, const eng::HttpResponse& response);
  void nearRankingFinish(eng::HttpClient* client, const eng::HttpResponse& response);
  void visibleStageFinish(eng::HttpClient* client, const eng::HttpResponse& response);

  void deleteTopRankingCallback();
  void deleteNearCallback();
  void deleteVisibleStageCallback();

  // Scheme and host of the server, e.g. "http://127.0.0.1:8765"; the build setting until the
  // launcher's --server replaces it. A value that is not an http address is refused (logged).
  bool setServerAddress(const std::string& address);
  const std::string& getServerAddress() const;
  std::string urlFor(const std::string& file) const;

 private:
  NetworkData();

  using Finish = std::function<void(eng::HttpClient*, const eng::HttpResponse&)>;
  void send(eng::HttpMethod method, const char* file, std::string body, Finish finish);

  TopRankingCallback topRankingCallback;
  NearRankingCallback nearRankingCallback;
  VisibleStageCallback visibleStageCallback;
  std::string serverAddress;
};
