/*
 * Turns the text of a ranking reply into structs in two steps: records() checks the body and cuts
 * it into records, then the caller reads the header and rows() builds one user from each record
 * after it. The pieces in between are views into the caller's body, so that text must stay
 * unchanged until the parse returns. The finished reply holds its own copies of the names and no
 * view.
 */
#include "ranking/RankingReply.h"

#include <algorithm>

#include "foundation/Common.h"

namespace {

constexpr std::size_t kRowFields = 5;

void setProblem(std::string* problem, const char* text) {
  if (problem) *problem = text;
}

}  // namespace

// Text past the last allowed piece is dropped, not joined to that piece: "7,2,9" with maxPieces 2
// gives "7" and "2". A trailing separator leaves start equal to the text size, which ends the loop
// before an empty piece is added.
std::vector<std::string_view> RankingReply::split(std::string_view text, char separator,
                                                  std::size_t maxPieces) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start < text.size() && pieces.size() < maxPieces) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

int RankingReply::readInt(std::string_view field) {
  return Common::stoi(std::string(field));
}

std::optional<ranking::NtTopRanking> RankingReply::parseTop(std::string_view body,
                                                            std::string* problem) {
  auto recs = records(body, problem);
  if (!recs) return std::nullopt;
  const auto header = split((*recs)[0], ',', 4);
  if (header.size() < 2) {
    setProblem(problem, "header without stage or difficulty");
    return std::nullopt;
  }
  ranking::NtTopRanking reply;
  reply.stage = readInt(header[0]);
  reply.dif = readInt(header[1]);
  // Rank and score may be absent, and the reply then keeps its default values; a field that is
  // present but empty goes through readInt() and becomes 0.
  if (header.size() > 2) reply.rank = std::max(0, readInt(header[2]));
  if (header.size() > 3) reply.score = std::max(0, readInt(header[3]));
  reply.users = rows(*recs);
  return reply;
}

std::optional<ranking::NtNearRanking> RankingReply::parseNear(std::string_view body,
                                                              std::string* problem) {
  auto recs = records(body, problem);
  if (!recs) return std::nullopt;
  const auto header = split((*recs)[0], ',', 2);
  if (header.size() < 2) {
    setProblem(problem, "header without stage or difficulty");
    return std::nullopt;
  }
  ranking::NtNearRanking reply;
  reply.stage = readInt(header[0]);
  reply.dif = readInt(header[1]);
  reply.users = rows(*recs);
  return reply;
}

std::optional<std::vector<std::string_view>> RankingReply::records(std::string_view body,
                                                                   std::string* problem) {
  if (body.size() > kMaxBodyBytes) {
    setProblem(problem, "reply too long");
    return std::nullopt;
  }
  // One piece more than the row cap, because record 0 is the header.
  auto recs = split(body, '@', kMaxRows + 1);
  // Only an empty body gets here. A body of just "@" yields one empty header record and fails
  // later, in the caller's field count.
  if (recs.empty()) {
    setProblem(problem, "empty reply");
    return std::nullopt;
  }
  return recs;
}

std::vector<ranking::NtRankingUser> RankingReply::rows(
    const std::vector<std::string_view>& records) {
  std::vector<ranking::NtRankingUser> users;
  for (std::size_t r = 1; r < records.size(); ++r) {
    const auto fields = split(records[r], ',', kRowFields);
    ranking::NtRankingUser user;
    // Each field is optional from the right, and an absent or empty number leaves the default of
    // NtRankingUser in place, so a short row never reads past its fields.
    if (fields.size() > 0) user.name = capName(fields[0]);
    // A rank is kept as sent, so that a row the server marks with rank -1 is dropped like a
    // row that has none.
    if (fields.size() > 1 && !fields[1].empty()) user.rank = readInt(fields[1]);
    if (fields.size() > 2 && !fields[2].empty()) user.score = std::max(0, readInt(fields[2]));
    if (fields.size() > 3 && !fields[3].empty()) user.pid = readInt(fields[3]);
    if (fields.size() > 4 && !fields[4].empty()) user.sid = readInt(fields[4]);
    if (user.rank == -1) continue;
    users.push_back(std::move(user));
  }
  return users;
}

std::string RankingReply::capName(std::string_view name) {
  if (name.size() <= kMaxNameBytes) return std::string(name);
  // The size check above makes name[cut] a valid read. With a three-byte character in bytes 254 to
  // 256, cut goes from 256 back to 254, its lead byte, and the whole character is left out.
  std::size_t cut = kMaxNameBytes;
  // Never cut inside a UTF-8 sequence: back off over continuation bytes.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return std::string(name.substr(0, cut));
}
