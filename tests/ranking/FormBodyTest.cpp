/*
 * Pins down how request bodies are encoded: percentEncode is compared over sample texts, then add
 * and str are checked for joining pairs in call order.
 */
#include <gtest/gtest.h>

#include "ranking/FormBody.h"

namespace {

TEST(FormBody, PercentEncodesEveryByteButTheUnreservedOnes) {
  struct Case {
    std::string text;
    std::string encoded;
  };
  // The case with the zero byte passes an explicit length of 2, because a plain literal would end
  // at its leading zero.
  const Case cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a&b=c", "a%26b%3Dc"},
      {"a b", "a%20b"},
      {"あ", "%E3%81%82"},
      {"100%+", "100%25%2B"},
      {"x,y@z", "x%2Cy%40z"},
      {"line\nbreak", "line%0Abreak"},
      {std::string("\0\xff", 2), "%00%FF"},
      {"/?#[]!*'()", "%2F%3F%23%5B%5D%21%2A%27%28%29"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormBody::percentEncode(c.text), c.encoded) << c.text;
  }
}

TEST(FormBody, JoinsPairsWithEncodedTextAndPlainIntegers) {
  FormBody body;
  body.add("id", "dev 1").add("name", "a&b=c").add("stage", 2).add("score", -15).add("pid", 0);
  EXPECT_EQ(body.str(), "id=dev%201&name=a%26b%3Dc&stage=2&score=-15&pid=0");
}

TEST(FormBody, EmptyValuesStillGiveTheirKey) {
  FormBody body;
  // A key without a value keeps its = sign.
  body.add("id", "").add("name", "");
  EXPECT_EQ(body.str(), "id=&name=");
}

}  // namespace
