#pragma once
// Parses the server's "data.json": an object whose members "play" and "ranking" are arrays
// of integers, the stages the selection page and the ranking page offer. The body is outside
// input: its length is capped, parsing is iterative (deep nesting cannot exhaust the stack),
// and only the stages that exist (0 to 3) are kept. Pure; nothing here touches the network.

#include <cstddef>
#include <string_view>
#include <vector>

class StageListReply {
 public:
  enum class Status { Ok, ParseError, WrongShape, TooLong };

  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
  static constexpr std::size_t kMaxEntries = 64;
  static constexpr int kStageCount = 4;

  static StageListReply parse(std::string_view body);

  Status status = Status::ParseError;
  std::vector<int> play;
  std::vector<int> ranking;
  // Array entries left out because they name no stage, or lie beyond the entry cap.
  std::size_t ignored = 0;
};
