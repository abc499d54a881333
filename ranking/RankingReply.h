#pragma once
// Parses the ranking server's text replies: records split on "@", fields on ",", record 0 the
// header, every further record one row. The body is outside input, so every read is bounded:
// the body, the row count and each name are capped, integers saturate, and a negative score
// (and the header's own rank) reads as 0. A row whose rank is -1, sent or missing, is dropped.
// Pure functions; nothing here touches the network.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ranking/NtNearRanking.h"
#include "ranking/NtTopRanking.h"

class RankingReply {
 public:
  static constexpr std::size_t kMaxBodyBytes = 256 * 1024;
  static constexpr std::size_t kMaxRows = 1000;
  static constexpr std::size_t kMaxNameBytes = 256;

  // Pieces between separators; two separators in a row give an empty piece, a separator at
  // the very end gives no empty last piece, an empty text gives none. At most maxPieces.
  static std::vector<std::string_view> split(std::string_view text, char separator,
                                             std::size_t maxPieces);
  // The leading decimal integer after blanks, as a stream reads it; 0 when there is none,
  // the nearest int bound when it does not fit.
  static int readInt(std::string_view field);

  // Both return no reply when the body is empty, too long, or its header lacks the stage or
  // the difficulty; problem (when given) then says why.
  static std::optional<ranking::NtTopRanking> parseTop(std::string_view body,
                                                       std::string* problem = nullptr);
  static std::optional<ranking::NtNearRanking> parseNear(std::string_view body,
                                                         std::string* problem = nullptr);

 private:
  static std::optional<std::vector<std::string_view>> records(std::string_view body,
                                                              std::string* problem);
  static std::vector<ranking::NtRankingUser> rows(const std::vector<std::string_view>& records);
  static std::string capName(std::string_view name);
};
