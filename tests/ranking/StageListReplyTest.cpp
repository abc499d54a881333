/*
 * Checks how the server's stage list reply is parsed: which bodies are accepted, which status the
 * others get, and what is left out of the lists. A stage number that does not exist is skipped and
 * counted, whereas a wrong type or a missing list rejects the whole reply.
 */
#include <gtest/gtest.h>

#include <string>

#include "ranking/StageListReply.h"

namespace {

using Status = StageListReply::Status;

TEST(StageListReply, ReadsBothListsInOrder) {
  const auto reply = StageListReply::parse(R"({"play":[0,1],"ranking":[0]})");
  EXPECT_EQ(reply.status, Status::Ok);
  EXPECT_EQ(reply.play, (std::vector<int>{0, 1}));
  EXPECT_EQ(reply.ranking, (std::vector<int>{0}));
  EXPECT_EQ(reply.ignored, 0u);
}

// Of the five play entries 3 and 2 stay, in the order sent; -1, 4 and the number too large for 32
// bits make up the three ignored. The unknown key is not counted.
TEST(StageListReply, KeepsOnlyStagesThatExist) {
  const auto reply =
      StageListReply::parse(R"({"play":[3,-1,4,2,99999999999],"ranking":[],"other":1})");
  EXPECT_EQ(reply.status, Status::Ok);
  EXPECT_EQ(reply.play, (std::vector<int>{3, 2}));
  EXPECT_TRUE(reply.ranking.empty());
  EXPECT_EQ(reply.ignored, 3u);
}

TEST(StageListReply, RejectsEverythingThatIsNotTheExpectedShape) {
  struct Case {
    std::string body;
    Status status;
  };
  const Case cases[] = {
      {"", Status::ParseError},
      {"{", Status::ParseError},
      {"not json", Status::ParseError},
      {R"({"play":[0]} trailing)", Status::ParseError},
      {"[0,1]", Status::WrongShape},
      {"7", Status::WrongShape},
      {R"({"play":1,"ranking":[0]})", Status::WrongShape},
      {R"({"play":[0]})", Status::WrongShape},
      {R"({"ranking":[0]})", Status::WrongShape},
      {R"({"play":[0,"1"],"ranking":[0]})", Status::WrongShape},
      {R"({"play":[0],"ranking":[1.5]})", Status::WrongShape},
      {R"({"play":[[0]],"ranking":[0]})", Status::WrongShape},
      {R"({"play":null,"ranking":[0]})", Status::WrongShape},
  };
  for (const auto& c : cases) {
    const auto reply = StageListReply::parse(c.body);
    EXPECT_EQ(reply.status, c.status) << c.body;
    // Nothing is kept from a rejected body, even where one list was good, as with play [0] beside
    // ranking [1.5].
    EXPECT_TRUE(reply.play.empty()) << c.body;
    EXPECT_TRUE(reply.ranking.empty()) << c.body;
  }
}

TEST(StageListReply, DeepNestingAndOversizedBodiesFailWithoutRecursion) {
  // Nesting this deep would exhaust the stack of a recursive parser.
  const std::size_t depth = 30000;
  const std::string deep = std::string(depth, '[') + std::string(depth, ']');
  // Balanced brackets are valid JSON but an array at the top, hence the wrong shape; the unclosed
  // half is not JSON at all.
  EXPECT_EQ(StageListReply::parse(deep).status, Status::WrongShape);
  EXPECT_EQ(StageListReply::parse(std::string(depth, '[')).status, Status::ParseError);

  std::string big = R"({"play":[0],"ranking":[0],"pad":")";
  // The padding alone fills the limit, so this otherwise valid body fails by its length.
  big += std::string(StageListReply::kMaxBodyBytes, 'x');
  big += "\"}";
  EXPECT_EQ(StageListReply::parse(big).status, Status::TooLong);
}

TEST(StageListReply, CapsTheNumberOfEntries) {
  std::string body = R"({"play":[)";
  for (std::size_t i = 0; i < StageListReply::kMaxEntries + 10; ++i) body += i ? ",0" : "0";
  body += R"(],"ranking":[1]})";
  const auto reply = StageListReply::parse(body);
  EXPECT_EQ(reply.status, Status::Ok);
  // Repeated stages are not merged: the list fills up with zeros to the cap, and the ten beyond it
  // are counted as ignored.
  EXPECT_EQ(reply.play.size(), StageListReply::kMaxEntries);
  EXPECT_EQ(reply.ignored, 10u);
}

}  // namespace
