// Reads one ranking-list reply body on standard input and parses it exactly as the game does,
// so the server's tests can check that what the server sends still loads in the game.
//
//   ranking_reply_check top|near < body
//
// Prints the header ("stage dif" and, for a top list, "rank score") on the first line and
// one line per row kept, "rank<TAB>score<TAB>pid<TAB>sid<TAB>name". Exit status 0 when the game
// takes the reply, 3 when it drops it (the reason on standard error), 2 on wrong usage.

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "ranking/RankingReply.h"

namespace {

void printRows(const std::vector<ranking::NtRankingUser>& users) {
  for (const auto& user : users) {
    std::printf("%d\t%d\t%d\t%d\t%s\n", user.rank, user.score, user.pid, user.sid,
                user.name.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc == 2 ? argv[1] : "";
  if (kind != "top" && kind != "near") {
    std::fprintf(stderr, "usage: ranking_reply_check top|near < body\n");
    return 2;
  }
  const std::string body((std::istreambuf_iterator<char>(std::cin)),
                         std::istreambuf_iterator<char>());
  std::string problem;
  if (kind == "top") {
    const auto reply = RankingReply::parseTop(body, &problem);
    if (!reply) {
      std::fprintf(stderr, "dropped: %s\n", problem.c_str());
      return 3;
    }
    std::printf("%d %d %d %d\n", reply->stage, reply->dif, reply->rank, reply->score);
    printRows(reply->users);
  } else {
    const auto reply = RankingReply::parseNear(body, &problem);
    if (!reply) {
      std::fprintf(stderr, "dropped: %s\n", problem.c_str());
      return 3;
    }
    std::printf("%d %d\n", reply->stage, reply->dif);
    printRows(reply->users);
  }
  return 0;
}
