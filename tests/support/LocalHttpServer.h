// A tiny HTTP server on 127.0.0.1 for client tests, run on its own thread. Paths:
// /echo and every path below it (200, body "METHOD body"), /missing (404), /redirect (302 to
// /echo), /silent (accepts and never answers), /huge (200 with an endless body), /slow-ok (200
// after 300 ms).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace hvtest {

// One thread accepts connections and each connection gets a thread of its own, so a silent or slow
// answer holds up no other request. The threads keep a pointer to the server, which therefore has
// to stay in place until its destructor has joined them.
class LocalHttpServer {
 public:
  LocalHttpServer() {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Zeroed, so the port is 0 and the kernel picks a free one; getsockname below tells which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // Started last, because the thread uses the listener at once.
    thread = std::thread([this] { run(); });
  }
  ~LocalHttpServer() {
    stop = true;
    // The accepting thread is joined first: it is the one that adds to handlers, so the loop below
    // sees a list that no longer changes.
    thread.join();
    for (std::thread& t : handlers) t.join();
    ::close(listener);
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  // A port on which nothing listens.
  static int closedPort() {
    // Bound to get a free port number but never listened on, so a connection to it is refused.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
  }

 private:
  void run() {
    while (!stop) {
      pollfd entry{listener, POLLIN, 0};
      // The 50 ms limit lets the loop notice stop when no client comes.
      if (::poll(&entry, 1, 50) <= 0) continue;
      int client = ::accept(listener, nullptr, nullptr);
      if (client >= 0) handlers.emplace_back([this, client] { serve(client); });
    }
  }

  // Reads up to the blank line that ends the headers, then as many body bytes as Content-Length
  // announces. False when the client hangs up, a read fails or the server stops first.
  bool readRequest(int client, std::string& method, std::string& path, std::string& body) {
    std::string data;
    char buffer[4096];
    size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      if (!waitReadable(client)) return false;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      data.append(buffer, static_cast<size_t>(n));
    }
    size_t lengthAt = data.find("Content-Length: ");
    // The search is case-sensitive, and a match behind the headers is body text and does not
    // count. Without the header find() gives npos, which is above headerEnd, so the length is 0.
    // The 16 skips "Content-Length: ".
    size_t length = lengthAt < headerEnd ? std::stoul(data.substr(lengthAt + 16)) : 0;
    while (data.size() < headerEnd + 4 + length) {
      if (!waitReadable(client)) return false;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      data.append(buffer, static_cast<size_t>(n));
    }
    size_t space = data.find(' ');
    method = data.substr(0, space);
    // For "GET /echo HTTP/1.1" the spaces are at 3 and 9, so 9 - 3 - 1 = 5 characters are taken:
    // "/echo".
    path = data.substr(space + 1, data.find(' ', space + 1) - space - 1);
    body = data.substr(headerEnd + 4, length);
    return true;
  }

  bool waitReadable(int client) {
    while (!stop) {
      pollfd entry{client, POLLIN, 0};
      // A hang-up also counts as readable; the recv that follows then reports it.
      if (::poll(&entry, 1, 50) > 0) return true;
    }
    return false;
  }

  static bool sendAll(int client, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      // One send may take only part of the data. MSG_NOSIGNAL turns a closed connection into an
      // error instead of a SIGPIPE that would end the test program.
      ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  // Each header line in extra must bring its own line end, since the blank line follows directly.
  static std::string reply(int code, const std::string& reason, const std::string& body,
                           const std::string& extra = "") {
    return "HTTP/1.1 " + std::to_string(code) + " " + reason +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           extra + "\r\n" + body;
  }

  void serve(int client) {
    std::string method, path, body;
    if (readRequest(client, method, path, body)) {
      // rfind from position 0 is a prefix test: "/echo/a" matches, "/echoes" gets the 404.
      if (path == "/echo" || path.rfind("/echo/", 0) == 0) {
        sendAll(client, reply(200, "OK", method + " " + body));
      } else if (path == "/slow-ok") {
        // This sleep does not watch stop, so destroying the server can wait for it to finish.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sendAll(client, reply(200, "OK", "slow"));
      } else if (path == "/redirect") {
        sendAll(client, reply(302, "Found", "", "Location: /echo\r\n"));
      } else if (path == "/silent") {
        while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      } else if (path == "/huge") {
        // No length announced, so only the client's own cap can stop it.
        sendAll(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        std::string chunk(65536, 'h');
        while (!stop && sendAll(client, chunk)) {
        }
      } else {
        sendAll(client, reply(404, "Not Found", "no such page"));
      }
    }
    ::close(client);
  }

  int listener = -1;
  int port = 0;
  // Written by the destroying thread and read by all the others, hence atomic.
  std::atomic<bool> stop{false};
  std::thread thread;
  std::vector<std::thread> handlers;
};

}  // namespace hvtest
