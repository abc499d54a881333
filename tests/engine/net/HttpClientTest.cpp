/*
 * Exercises HttpClient over two transports: curl requests to a local server, and a fake whose
 * replies the test hands in. In both, send() returns before the callback runs, and
 * pollCompletions() later runs the callbacks of finished requests on the calling thread, so
 * results can be collected in plain vectors without a lock. The curl tests that expect replies
 * poll in a loop or make the poll wait, while the fake one picks the moment and order of the
 * answers itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/internal/CurlTransport.h"
#include "support/FakeHttpTransport.h"
#include "support/LocalHttpServer.h"

namespace {

using eng::HttpClient;
using eng::HttpMethod;
using eng::HttpRequest;
using eng::HttpResponse;

// What one callback received, with the thread it ran on, so the checks can be made after the
// pumping ends.
struct Delivery {
  std::string name;
  HttpResponse response;
  std::thread::id thread;
};

// Pumps the client as a frame loop would until the given number of deliveries arrived.
void pumpUntil(HttpClient& client, const std::vector<Delivery>& deliveries, size_t count,
               int timeoutMs) {
  // Running out of time is not reported here: the loop just ends, so the caller has to check the
  // count itself. The steady clock keeps the limit unaffected by changes to the system time.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (deliveries.size() < count && std::chrono::steady_clock::now() < deadline) {
    client.pollCompletions();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(HttpClientCurl, CompletesEveryOutcomeOnTheMainThread) {
  hvtest::LocalHttpServer server;
  HttpClient client(std::make_unique<eng::CurlTransport>(4));
  client.setTimeouts(2000, 1500);
  client.setMaxReplyBytes(256 * 1024);
  std::vector<Delivery> deliveries;
  // The returned callback copies the name, because the parameter is gone once track returns, but
  // refers to the one shared vector.
  auto track = [&](const std::string& name) {
    return [&deliveries, name](HttpClient*, const HttpResponse& response) {
      deliveries.push_back({name, response, std::this_thread::get_id()});
    };
  };
  eng::LogCapture log;
  struct Case {
    const char* name;
    std::string url;
    HttpMethod method;
    std::string body;
  };
  // The length is given because the data holds a zero byte, where a plain C string would end: six
  // characters, the zero and 0xff make 8. The echo then shows that a body is carried by length.
  std::string binary("a=1&b=\0\xff", 8);
  const Case cases[] = {
      {"post", server.url("/echo"), HttpMethod::Post, binary},
      {"get", server.url("/echo"), HttpMethod::Get, ""},
      {"404", server.url("/missing"), HttpMethod::Get, ""},
      {"redirect", server.url("/redirect"), HttpMethod::Get, ""},
      {"refused",
       "http://127.0.0.1:" + std::to_string(hvtest::LocalHttpServer::closedPort()) + "/echo",
       HttpMethod::Get, ""},
      {"silent", server.url("/silent"), HttpMethod::Get, ""},
      {"huge", server.url("/huge"), HttpMethod::Get, ""},
      {"not-http", "file:///etc/passwd", HttpMethod::Get, ""},
  };
  // All eight requests are sent before the first poll, so their outcomes overlap rather than
  // following one another.
  for (const Case& c : cases) client.send({c.url, c.method, c.body}, track(c.name));
  EXPECT_TRUE(deliveries.empty()) << "nothing may be delivered inside send()";

  pumpUntil(client, deliveries, std::size(cases), 8000);
  // Stops here if one is absent, since byName[] below would quietly make an empty entry for it.
  ASSERT_EQ(deliveries.size(), std::size(cases));
  EXPECT_EQ(client.getOpenCount(), 0u);
  std::map<std::string, Delivery> byName;
  for (const Delivery& d : deliveries) {
    EXPECT_EQ(d.thread, std::this_thread::get_id());
    byName[d.name] = d;
  }
  EXPECT_TRUE(byName["post"].response.success);
  EXPECT_EQ(byName["post"].response.statusCode, 200);
  EXPECT_EQ(byName["post"].response.body, "POST " + binary);
  EXPECT_EQ(byName["get"].response.body, "GET ");
  // success means that a reply arrived, not that the server liked the request: a 404 still counts
  // and keeps its body.
  EXPECT_TRUE(byName["404"].response.success);
  EXPECT_EQ(byName["404"].response.statusCode, 404);
  EXPECT_EQ(byName["404"].response.body, "no such page");
  EXPECT_EQ(byName["redirect"].response.statusCode, 302);  // not followed
  // Here no complete reply came back, so success is false and the reason is in errorMessage.
  for (const char* failed : {"refused", "silent", "huge", "not-http"}) {
    SCOPED_TRACE(failed);
    EXPECT_FALSE(byName[failed].response.success);
    EXPECT_FALSE(byName[failed].response.errorMessage.empty());
  }
  // The limit set above is 256 * 1024 = 262144 bytes; a reply cut off for its size may not hand
  // over more than that.
  EXPECT_LE(byName["huge"].response.body.size(), 256u * 1024u);
  // The never-answering server is the one that waits for the time-out, so it arrives last.
  EXPECT_EQ(deliveries.back().name, "silent");
  EXPECT_TRUE(log.contains("failed"));
}

// The slow request goes out first yet is delivered last, so one waiting reply must not hold back
// the others, not even a request chained later.
TEST(HttpClientCurl, DeliversInArrivalOrderWhileSeveralAreInFlight) {
  hvtest::LocalHttpServer server;
  HttpClient client(std::make_unique<eng::CurlTransport>(3));
  std::vector<std::string> order;
  client.send({server.url("/slow-ok"), HttpMethod::Get, ""},
              [&](HttpClient*, const HttpResponse&) { order.push_back("slow"); });
  client.send({server.url("/echo"), HttpMethod::Get, ""}, [&](HttpClient* c, const HttpResponse&) {
    order.push_back("fast");
    // A callback may send the next request.
    c->send({server.url("/echo"), HttpMethod::Post, "x"},
            [&](HttpClient*, const HttpResponse& r) { order.push_back("chained " + r.body); });
  });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Waits for three entries although two requests are sent here, as the third comes from the
  // callback of the fast one.
  while (order.size() < 3 && std::chrono::steady_clock::now() < deadline) {
    client.pollCompletions();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "chained POST x", "slow"}));
}

// Headless runs wait for replies in flight, so one poll right after sending delivers even a
// slow reply, and a request sent from a callback is delivered by the next poll.
TEST(HttpClientCurl, AwaitingRepliesDeliversEachReplyAtTheNextPoll) {
  hvtest::LocalHttpServer server;
  HttpClient client(std::make_unique<eng::CurlTransport>(2));
  std::vector<std::string> order;
  client.send(
      {server.url("/slow-ok"), HttpMethod::Get, ""}, [&](HttpClient* c, const HttpResponse&) {
        order.push_back("slow");
        c->send({server.url("/echo"), HttpMethod::Post, "x"},
                [&](HttpClient*, const HttpResponse& r) { order.push_back("chained " + r.body); });
      });
  // The switch belongs to the class, not to this client, so it is turned off again after the two
  // polls, before it can affect other tests.
  HttpClient::setAwaitReplies(true);
  const int first = client.pollCompletions();
  const int second = client.pollCompletions();
  HttpClient::setAwaitReplies(false);
  // The chained request is sent during the first poll but not counted in it, so the polls return 1
  // and 1, not 2 and 0.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"slow", "chained POST x"}));
}

TEST(HttpClientCurl, DestroyingWithOpenRequestsReturnsPromptly) {
  hvtest::LocalHttpServer server;
  auto started = std::chrono::steady_clock::now();
  {
    HttpClient client(std::make_unique<eng::CurlTransport>(2));
    bool called = false;
    client.send({server.url("/silent"), HttpMethod::Get, ""},
                [&](HttpClient*, const HttpResponse&) { called = true; });
    // Gives the request time to get under way, so that the client is destroyed with a transfer
    // open. The inner block ends before the time is taken, which puts the destructor inside the
    // measured span.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    client.pollCompletions();
    EXPECT_FALSE(called);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

TEST(HttpClientFake, RecordsRequestsAndDeliversOnlyWhenPolled) {
  auto transport = std::make_unique<eng::FakeHttpTransport>();
  // The client takes over the transport, so this plain pointer is good only until setTransport()
  // replaces it below.
  eng::FakeHttpTransport* fake = transport.get();
  HttpClient client(std::move(transport));
  std::vector<std::string> got;
  auto record = [&](HttpClient*, const HttpResponse& r) {
    got.push_back(std::to_string(r.statusCode) + ":" + r.body);
  };
  client.send({"http://server/a", HttpMethod::Post, "id=1"}, record);
  client.send({"http://server/b", HttpMethod::Get, ""}, record);
  ASSERT_EQ(fake->getRequests().size(), 2u);
  EXPECT_EQ(fake->getRequests()[0].body, "id=1");
  EXPECT_EQ(fake->getWaitingCount(), 2u);

  // Answered out of order: delivery follows arrival, not sending.
  fake->reply(1, {true, 200, "b", ""});
  fake->reply(0, {true, 500, "a", ""});
  EXPECT_TRUE(got.empty());
  // One poll delivers both waiting replies and returns how many it delivered.
  EXPECT_EQ(client.pollCompletions(), 2);
  EXPECT_EQ(got, (std::vector<std::string>{"200:b", "500:a"}));

  // From here the fake answers by itself, with the URL as the body, so no reply() call is needed.
  fake->setResponder([](const HttpRequest& r) { return HttpResponse{true, 200, r.url, ""}; });
  client.send({"http://server/c", HttpMethod::Get, ""}, record);
  client.pollCompletions();
  EXPECT_EQ(got.back(), "200:http://server/c");

  // Replacing the transport drops what the old one still owed.
  client.send({"http://server/d", HttpMethod::Get, ""}, record);
  client.setTransport(std::make_unique<eng::FakeHttpTransport>());
  EXPECT_EQ(client.pollCompletions(), 0);
  EXPECT_EQ(client.getOpenCount(), 0u);

  // Without a transport a request is dropped instead of crashing the game.
  client.setTransport(nullptr);
  client.send({"http://server/e", HttpMethod::Get, ""}, record);
  EXPECT_EQ(client.getOpenCount(), 0u);
  EXPECT_EQ(client.pollCompletions(), 0);
}

}  // namespace
