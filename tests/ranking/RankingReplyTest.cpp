/*
 * Feeds literal reply bodies to the ranking parser and compares the results field by field, with
 * no page or network involved. Records are separated by '@' and fields by ','; the first record is
 * the header and the others are rows. The top list header holds stage, difficulty, rank and score,
 * the one for the list around the player just stage and difficulty. Splitting and integer reading
 * are tested first, since the row and header rules build on their edge cases.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ranking/RankingReply.h"

namespace {

using ranking::NtRankingUser;

// The arguments follow the order of the fields in a row. Expect -1 for a pid or sid that was not
// sent, and 0 for a missing score.
void expectRow(const NtRankingUser& row, const std::string& name, int rank, int score, int pid,
               int sid) {
  EXPECT_EQ(row.name, name);
  EXPECT_EQ(row.rank, rank) << name;
  EXPECT_EQ(row.score, score) << name;
  EXPECT_EQ(row.pid, pid) << name;
  EXPECT_EQ(row.sid, sid) << name;
}

// A separator ends a piece, and nothing is added for an empty rest after the last one: "a@@" gives
// "a" and "", not three pieces.
TEST(RankingReply, SplitKeepsInnerEmptyPiecesButNoTrailingOne) {
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"", {}},
      {"@", {""}},
      {"a", {"a"}},
      {"a@", {"a"}},
      {"a@@b", {"a", "", "b"}},
      {"@a", {"", "a"}},
      {"a@b@", {"a", "b"}},
      {"a@@", {"a", ""}},
  };
  for (const auto& c : cases) {
    const auto got = RankingReply::split(c.text, '@', 100);
    std::vector<std::string> pieces(got.begin(), got.end());
    EXPECT_EQ(pieces, c.pieces) << "\"" << c.text << "\"";
  }
  // The last argument caps the number of pieces, so four fields with a limit of 2 give two.
  EXPECT_EQ(RankingReply::split("a,b,c,d", ',', 2).size(), 2u);
}

// Leading white space and one sign are accepted, and reading stops at the first character that is
// not a digit. Text without a leading number gives 0, and values out of range stop at the int
// limits, so 2147483648 reads as INT_MAX.
TEST(RankingReply, ReadIntTakesTheLeadingIntegerAsAStreamDoes) {
  struct Case {
    std::string text;
    int value;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 0},
      {"42", 42},
      {" 42ab", 42},
      {"-7", -7},
      {"+8", 8},
      {"-", 0},
      {"4 2", 4},
      {"\t\n13", 13},
      {"x12", 0},
      {"0012", 12},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"-2147483648", INT_MIN},
      {"99999999999999999999999", INT_MAX},
      {"-99999999999999999999999", INT_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RankingReply::readInt(c.text), c.value) << "\"" << c.text << "\"";
  }
}

// In "bob,2,,1" the empty score stays 0 and the absent sid stays -1. The row ",,500" has an empty
// rank, which stays at -1, and so the row is dropped.
TEST(RankingReply, TopListReadsHeaderAndRowsAndDropsRowsWithoutRank) {
  const auto reply = RankingReply::parseTop("3,1,12,345@alice,1,990,0,1@bob,2,,1@,,500");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->stage, 3);
  EXPECT_EQ(reply->dif, 1);
  EXPECT_EQ(reply->rank, 12);
  EXPECT_EQ(reply->score, 345);
  ASSERT_EQ(reply->users.size(), 2u);
  expectRow(reply->users[0], "alice", 1, 990, 0, 1);
  expectRow(reply->users[1], "bob", 2, 0, 1, -1);
}

// An empty or absent field keeps its start value, but one with unreadable text becomes 0: the rank
// "abc" reads 0, so that row stays. Names keep their spaces and may be empty.
TEST(RankingReply, RowsKeepStartValuesAndIgnoreExtraFields) {
  const auto reply =
      RankingReply::parseTop("0,0@x,abc,10@ name ,3,5,2,3,extra,more@only,7@,8@q,-4,-9,-1,-2");
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->users.size(), 5u);
  expectRow(reply->users[0], "x", 0, 10, -1, -1);
  expectRow(reply->users[1], " name ", 3, 5, 2, 3);
  expectRow(reply->users[2], "only", 7, 0, -1, -1);
  expectRow(reply->users[3], "", 8, 0, -1, -1);
  // A negative score from the server reads as 0; rank and characters stay as sent.
  expectRow(reply->users[4], "q", -4, 0, -1, -2);
}

// The test is on the value read, not on the text: " -1" and "-1abc" both read -1 and are dropped
// like an empty rank, while -2 stays.
TEST(RankingReply, RowsWhoseRankReadsMinusOneAreDropped) {
  struct Case {
    std::string row;
    bool kept;
    int rank;
  };
  const Case cases[] = {
      {"x,-1,5", false, 0},
      {"x, -1,5", false, 0},
      {"x,-1abc,5", false, 0},
      {"x,,5", false, 0},
      {"x", false, 0},
      {"x,-2,5", true, -2},
      {"x,-0,5", true, 0},
      {"x,0,5", true, 0},
      {"x,abc,5", true, 0},
      {"x,-,5", true, 0},
      {"x,-99999999999,5", true, INT_MIN},
      {"x,3,5", true, 3},
  };
  for (const Case& c : cases) {
    for (bool top : {true, false}) {
      // The row under test sits between two good ones, so a drop that also lost or moved a
      // neighbour would show.
      const std::string body = "0,1@a,1,9@" + c.row + "@b,2,8";
      const auto users =
          top ? RankingReply::parseTop(body)->users : RankingReply::parseNear(body)->users;
      ASSERT_EQ(users.size(), c.kept ? 3u : 2u) << c.row;
      // The rows around it keep their places.
      EXPECT_EQ(users.front().name, "a") << c.row;
      EXPECT_EQ(users.back().name, "b") << c.row;
      if (c.kept) expectRow(users[1], "x", c.rank, 5, -1, -1);
    }
  }
}

// Unlike the rank in a row, a negative rank in the header becomes 0: "1,2,-3,-4" gives 0 and 0. A
// fifth field is ignored.
TEST(RankingReply, TopHeaderWithoutRankOrScoreLeavesThemZero) {
  struct Case {
    std::string body;
    int rank;
    int score;
  };
  const Case cases[] = {
      {"1,2", 0, 0}, {"1,2,5", 5, 0}, {"1,2,,7", 0, 7}, {"1,2,-3,-4", 0, 0}, {"1,2,9,8,1", 9, 8},
  };
  for (const auto& c : cases) {
    const auto reply = RankingReply::parseTop(c.body);
    ASSERT_TRUE(reply) << c.body;
    EXPECT_EQ(reply->stage, 1);
    EXPECT_EQ(reply->dif, 2);
    EXPECT_EQ(reply->rank, c.rank) << c.body;
    EXPECT_EQ(reply->score, c.score) << c.body;
    EXPECT_TRUE(reply->users.empty());
  }
}

// A reply without rows is still a valid reply, distinct from the empty result for a dropped one.
TEST(RankingReply, HeaderOnlyGivesAReplyWithoutRows) {
  const auto top = RankingReply::parseTop("0,0,0,0");
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->users.empty());
  const auto near = RankingReply::parseNear("0,0");
  ASSERT_TRUE(near);
  EXPECT_TRUE(near->users.empty());
}

TEST(RankingReply, NearListSkipsEmptyRecords) {
  const auto reply = RankingReply::parseNear("0,1@@x,5");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->stage, 0);
  EXPECT_EQ(reply->dif, 1);
  ASSERT_EQ(reply->users.size(), 1u);
  expectRow(reply->users[0], "x", 5, 0, -1, -1);
}

// Stage and difficulty must both be there and not empty. "@0,0@x,1" fails because its first record
// is empty; the next record is not taken as the header instead. The problem argument may be left
// out.
TEST(RankingReply, RepliesWithoutUsableHeaderAreDropped) {
  const std::string bodies[] = {"", "@", "5", "5,", "@0,0@x,1", ",@x,1"};
  for (const auto& body : bodies) {
    std::string problem;
    EXPECT_FALSE(RankingReply::parseTop(body, &problem)) << "\"" << body << "\"";
    EXPECT_FALSE(problem.empty());
    EXPECT_FALSE(RankingReply::parseNear(body)) << "\"" << body << "\"";
  }
}

TEST(RankingReply, CapsWhatItAccepts) {
  std::string many = "0,0";
  for (std::size_t i = 0; i < RankingReply::kMaxRows + 50; ++i) many += "@n,1";
  const auto reply = RankingReply::parseNear(many);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->users.size(), RankingReply::kMaxRows);

  // A long name is cut on a character boundary, never inside a UTF-8 sequence.
  std::string longName(RankingReply::kMaxNameBytes - 1, 'a');
  // One byte is left below the limit and each of these characters takes three, so not even the
  // first fits and the name ends after the last 'a'.
  longName += "あいう";
  const auto named = RankingReply::parseNear("0,0@" + longName + ",1");
  ASSERT_TRUE(named);
  ASSERT_EQ(named->users.size(), 1u);
  EXPECT_EQ(named->users[0].name, std::string(RankingReply::kMaxNameBytes - 1, 'a'));

  // The header, separators and rank push the body past the limit. Such a body is refused whole,
  // not shortened like a name.
  std::string huge = "0,0@" + std::string(RankingReply::kMaxBodyBytes, 'x') + ",1";
  std::string problem;
  EXPECT_FALSE(RankingReply::parseTop(huge, &problem));
  EXPECT_NE(problem.find("long"), std::string::npos);
}

TEST(RankingReply, BytesAreTakenAsTheyStandWithoutTerminator) {
  // The length of 9 is needed because a string built from the literal alone would end at the zero
  // byte, leaving "0,0@a" and a row without a rank.
  const std::string body("0,0@a\0b,4", 9);
  const auto reply = RankingReply::parseNear(body);
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->users.size(), 1u);
  EXPECT_EQ(reply->users[0].name, std::string("a\0b", 3));
  EXPECT_EQ(reply->users[0].rank, 4);
}

}  // namespace
