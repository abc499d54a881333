/*
 * Feeds property list text straight to the parser and checks the values that come out, then checks
 * how a Value converts between types. A good document fills the map with one typed value per key.
 * A bad one must return false, empty the map and give an error text.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/files/PlistReader.h"

namespace {

using eng::PlistReader;
using eng::Value;
using eng::ValueMap;

TEST(PlistReader, ReadsEveryElementKind) {
  const char* text =
      "<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<plist version=\"1.0\">\n<dict>\n"
      "  <key>text</key><string>a &lt;b&gt; &amp; &#x96EA; &#65;<![CDATA[<raw>]]></string>\n"
      "  <key>empty</key><string/>\n"
      "  <key>int</key><integer> -42 </integer>\n"
      "  <key>real</key><real>2.5</real>\n"
      "  <key>yes</key><true/>\n"
      "  <key>no</key><false/>\n"
      "  <key>data</key><data>aGk=</data>\n"
      "  <key>list</key><array><integer>1</integer><string>two</string><array/></array>\n"
      "  <key>nested</key><dict><key>inner</key><dict/></dict>\n"
      "</dict>\n</plist>\n";
  ValueMap map;
  std::string error;
  ASSERT_TRUE(PlistReader::parseDictionary(text, map, error)) << error;
  // Named, hexadecimal and decimal references are all resolved and joined with the CDATA part,
  // whose angle brackets stay literal text.
  EXPECT_EQ(map["text"], Value("a <b> & 雪 A<raw>"));
  EXPECT_EQ(map["empty"], Value(""));
  // The spaces around the number are dropped, whereas trailing letters, as in 12x below, make the
  // document fail.
  EXPECT_EQ(map["int"], Value(-42));
  EXPECT_EQ(map["real"], Value(2.5));
  EXPECT_EQ(map["yes"], Value(true));
  EXPECT_EQ(map["no"], Value(false));
  // Data elements are decoded from base64 into a string value.
  EXPECT_EQ(map["data"], Value("hi"));
  const eng::ValueVector& list = map["list"].asValueVector();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].asInt(), 1);
  EXPECT_EQ(list[1].asString(), "two");
  // An empty array element still gives a Vector, not a null value.
  EXPECT_EQ(list[2].getType(), Value::Type::Vector);
  EXPECT_EQ(map["nested"].asValueMap().at("inner").getType(), Value::Type::Map);
}

TEST(PlistReader, RejectsMalformedDocumentsWithEmptyMap) {
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "<array>";
  for (int i = 0; i < 200; ++i) deep += "</array>";
  const std::string cases[] = {
      "",
      "not xml at all",
      "<plist><dict><key>a</key></dict></plist>",        // key without value
      "<plist><dict><string>x</string></dict></plist>",  // value without key
      "<plist><dict><key>a</key><integer>12x</integer></dict></plist>",
      "<plist><dict><key>a</key><integer>99999999999999999999</integer></dict></plist>",
      "<plist><dict><key>a</key><string>&bogus;</string></dict></plist>",
      "<plist><dict><key>a</key><string>&#0;</string></dict></plist>",
      "<plist><dict><key>a</key><string>unterminated",
      "<plist><dict><key>a</key><widget/></dict></plist>",
      "<plist><dict></dict></plist><extra/>",
      "<plist><array><integer>1</integer></array></plist>",  // not a dict at the top
      "<plist>" + deep + "</plist>",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    // Starts with an entry so that the empty check proves the parser clears old content when it
    // fails.
    ValueMap map{{"stale", Value(1)}};
    std::string error;
    EXPECT_FALSE(PlistReader::parseDictionary(text, map, error));
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(error.empty());
  }
}

TEST(Value, ConvertsLeniently) {
  // Conversion reads the leading digits and stops at the first letter, unlike the strict integer
  // element of the parser.
  EXPECT_EQ(Value("12abc").asInt(), 12);
  EXPECT_EQ(Value(3.9).asInt(), 3);
  // Too large for 64 bits, so it sticks at the limit instead of overflowing.
  EXPECT_EQ(Value(1e300).asInt64(), INT64_MAX);
  // This is 2^32 + 5: cutting it to 32 bits would give 5, so INT_MAX shows that the value is
  // clamped.
  EXPECT_EQ(Value(int64_t{4294967301}).asInt(), INT_MAX);
  EXPECT_EQ(Value("-4294967301").asInt(), INT_MIN);
  EXPECT_FLOAT_EQ(Value("2.5").asFloat(), 2.5f);
  EXPECT_TRUE(Value("true").asBool());
  EXPECT_EQ(Value(7).asString(), "7");
  // Asking a null value for a map gives an empty one, so callers can look things up without
  // checking the type first.
  EXPECT_TRUE(Value().asValueMap().empty());
  Value original(eng::ValueVector{Value(1), Value("x")});
  Value copy = original;
  EXPECT_EQ(copy, original);
}

}  // namespace
