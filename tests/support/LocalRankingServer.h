#pragma once
// Runs tools/ranking_server.py on a free loopback port for one test, with its database in a
// fresh temporary folder; stops the server and removes the folder when destroyed.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/TempDir.h"

extern char** environ;

class LocalRankingServer {
 public:
  LocalRankingServer() : dir("hv-ranking"), dbPath(dir.file("ranking.sqlite3")) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The script names the distribution's interpreter, where the server's packages live.
    const std::string script = std::string(HV_SOURCE_DIR) + "/tools/ranking_server.py";
    const char* argv[] = {script.c_str(), "--port", "0", "--db", dbPath.c_str(), nullptr};
    const int spawned = posix_spawn(&pid, script.c_str(), &actions, nullptr,
                                    const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      pid = -1;
      close(out[0]);
      return;
    }
    port = readPort(out[0]);
    close(out[0]);
  }

  ~LocalRankingServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      int status = 0;
      waitpid(pid, &status, 0);
    }
  }

  LocalRankingServer(const LocalRankingServer&) = delete;
  LocalRankingServer& operator=(const LocalRankingServer&) = delete;

  bool isRunning() const { return port > 0; }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port); }
  const std::string& databasePath() const { return dbPath; }

 private:
  // The server prints "listening on 127.0.0.1:PORT" once it accepts connections.
  static int readPort(int fd) {
    std::string line;
    char c = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline && read(fd, &c, 1) == 1 && c != '\n') {
      line.push_back(c);
    }
    const auto colon = line.rfind(':');
    if (line.rfind("listening on 127.0.0.1:", 0) != 0 || colon == std::string::npos) return 0;
    return std::atoi(line.c_str() + colon + 1);
  }

  // Removed after the server has stopped.
  hvtest::TempDir dir;
  std::string dbPath;
  pid_t pid = -1;
  int port = 0;
};
