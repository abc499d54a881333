/*
 * Checks how a stage layout text turns into records and how the loader hands them out as the map
 * scrolls. Each line holds a row, a keyword and a parameter; parsing gives a position, a type
 * number and a text, with type 0 meaning no known object. Loading a file converts rows to map
 * positions, sorts them from highest to lowest and keeps file order within a row. load(y) then
 * returns the next record once y has fallen below its position, or type 0 if none is due. The map
 * metrics must be set before create, because positions are converted there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "stage/ObjectLoader.h"
#include "stage/StageFixture.h"
#include "stage/StageScene.h"

namespace {

struct LineCase {
  const char* name;
  std::string line;
  int position;
  int type;
  std::string param;
};

// A row that is not all digits becomes 0, as "-300" does. A carriage return left on the keyword
// makes it unknown, so "bossstop" is recognised only with a comma after it. At the end of a
// parameter the carriage return becomes a zero byte that still counts in the length: "s7901.txt"
// is 9 characters and gives 10. The expected strings are built with an explicit length because a
// plain literal would end at that byte.
TEST(ObjectLoaderParse, EachLineBecomesOneRecord) {
  const LineCase cases[] = {
      {"three fields", "1200,enemy4,96", 1200, 6, "96"},
      {"one field", "1200", 1200, 0, ""},
      {"keyword with carriage return", "1200,bossstop\r", 1200, 0, ""},
      {"carriage return after comma", "1200,bossstop,\r", 1200, 15, std::string("\0", 1)},
      {"minus sign", "-300,enemy0,10", 0, 3, "10"},
      {"leading zeros and carriage return", "0120\r", 120, 0, ""},
      {"wrong case", "300,Enemy0,10", 300, 0, "10"},
      {"blank inside keyword", "300,enemy 0,10", 300, 0, "10"},
      {"fin", "50,fin,", 50, 16, ""},
      {"empty line", "", 0, 0, ""},
      {"parameter with carriage return", "10,adv,s7901.txt\r", 10, 2,
       std::string("s7901.txt\0", 10)},
      {"extra fields ignored", "10,bgm,m1.mp3,extra", 10, 1, "m1.mp3"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ObjectLoader::mapObject> records = ObjectLoader::split({c.line});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].position, c.position);
    EXPECT_EQ(records[0].type, c.type);
    EXPECT_EQ(records[0].param, c.param);
  }
}

// A separator at the very end adds no empty piece, but two in a row do. So "300,enemy0," gives two
// pieces, not three.
TEST(ObjectLoaderParse, SplitReadsLikeSuccessiveLineReads) {
  using Pieces = std::vector<std::string>;
  EXPECT_EQ(ObjectLoader::split('\n', "a\nb\n"), (Pieces{"a", "b"}));
  EXPECT_EQ(ObjectLoader::split('\n', "a\n\nb"), (Pieces{"a", "", "b"}));
  EXPECT_EQ(ObjectLoader::split('\n', "a\nlast"), (Pieces{"a", "last"}));
  EXPECT_EQ(ObjectLoader::split('\n', ""), Pieces{});
  EXPECT_EQ(ObjectLoader::split(',', "300,enemy0,"), (Pieces{"300", "enemy0"}));
}

TEST(ObjectLoaderParse, KeywordsAndNumbers) {
  const char* keywords[] = {"bgm",    "adv",    "enemy0",   "enemy1",  "enemy2", "enemy4",
                            "enemy5", "enemy6", "enemy8",   "enemy11", "boss-0", "boss-1",
                            "boss-2", "boss-3", "bossstop", "fin"};
  // The type is the keyword's place in this list counted from 1, not the number in its name:
  // "enemy4" is sixth and gives 6.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ObjectLoader::convertObjectType(keywords[i]), i + 1);
  EXPECT_EQ(ObjectLoader::convertObjectType("enemy3"), 0);
  // Empty text counts as a number and reads as 0, and a carriage return at the end is accepted; a
  // sign or a blank is not.
  EXPECT_TRUE(ObjectLoader::isNumber(""));
  EXPECT_TRUE(ObjectLoader::isNumber("0120\r"));
  EXPECT_FALSE(ObjectLoader::isNumber("-1"));
  EXPECT_FALSE(ObjectLoader::isNumber(" 1"));
}

// The last digit is the difficulty. Stage 0 has "02" before it, the other stages "e" and their
// number.
TEST(ObjectLoaderParse, LayoutFileNameJoinsCodeAndDifficultyDigit) {
  EXPECT_EQ(StageScene::getLayoutFileName(1, 2), "ms7e12.txt");
  EXPECT_EQ(StageScene::getLayoutFileName(0, 0), "ms7020.txt");
  EXPECT_EQ(StageScene::getLayoutFileName(2, 3), "ms7e23.txt");
  EXPECT_EQ(StageScene::getLayoutFileName(3, 4), "ms7e34.txt");
}

class ObjectLoaderFile : public StageFixture {};

TEST_F(ObjectLoaderFile, OrdersConvertsAndDispensesOnePerCall) {
  setMapMetrics(4000.0f, 1.0f);
  // The rows are out of order on purpose, and one line ends with a carriage return.
  writeResource("layout_test.txt", "3000,enemy0,10\n0,fin,\n3500,bgm,x.mp3\r\n3500,enemy1,20");
  ObjectLoader* loader = ObjectLoader::create("layout_test.txt");
  ASSERT_NE(loader, nullptr);

  ASSERT_EQ(loader->getRecords().size(), 4u);
  EXPECT_EQ(loader->getRecords()[0].position, 396);  // (3500 - 4000) * 1 + 896
  EXPECT_EQ(loader->getRecords()[2].position, -104);
  EXPECT_EQ(loader->getRecords()[3].position, -3104);

  // Both 3500 records are due at once; they come out one per call.
  EXPECT_NE(loader->load(0).type, 0);
  EXPECT_NE(loader->load(0).type, 0);
  EXPECT_EQ(loader->load(0).type, 0);
  // The row 3000 record is due only below -104.
  EXPECT_EQ(loader->load(-104).type, 0);
  // The comparison is strict: -104 is not below -104, but -105 is. The end marker at row 0 sits at
  // 0 - 4000 + 896 = -3104, so it comes with the call for -5000.
  EXPECT_EQ(loader->load(-105).type, 3);
  EXPECT_EQ(loader->load(-5000).type, 16);
  EXPECT_EQ(loader->load(-9000).type, 0);
  // create gives the test a loader that it must delete itself.
  delete loader;
}

// Layouts put several records on one row (the map stop and its end marker) and rely on them
// coming out in the order written; enough of them that an unstable sort would mix them.
TEST_F(ObjectLoaderFile, RecordsOfOneRowKeepTheirFileOrder) {
  setMapMetrics(4000.0f, 1.0f);
  std::string text;
  // The five rows repeat 12 times, so 3500 and 3000 get 24 records each and 3200 gets 12. The
  // parameter is the line's number, which lets the checks below see file order.
  const int rows[] = {3500, 3000, 3500, 3200, 3000};
  for (int i = 0; i < 60; ++i) {
    text += std::to_string(rows[i % 5]) + ",enemy0," + std::to_string(i) + "\n";
  }
  writeResource("layout_rows.txt", text);
  ObjectLoader* loader = ObjectLoader::create("layout_rows.txt");
  ASSERT_NE(loader, nullptr);
  std::vector<ObjectLoader::mapObject> out;
  // Walks y downwards as a scrolling map does, and empties all records due at each step. The lower
  // limit ends the loop even if records are missing.
  for (int y = 0; y > -2000 && out.size() < 60; --y) {
    for (ObjectLoader::mapObject r = loader->load(y); r.type != 0; r = loader->load(y)) {
      out.push_back(r);
    }
  }
  ASSERT_EQ(out.size(), 60u);
  for (size_t i = 1; i < out.size(); ++i) {
    ASSERT_GE(out[i - 1].position, out[i].position) << i;
    // Positions may only fall, and within one position the line numbers must rise.
    if (out[i - 1].position == out[i].position) {
      EXPECT_LT(std::stoi(out[i - 1].param), std::stoi(out[i].param))
          << "at row " << out[i].position;
    }
  }
  delete loader;
}

// The first row is already too large for an int, and the second overflows once scaled: (2147483647
// - 4000) * 4 + 896. Both must stop at the largest int instead of wrapping to a negative position,
// which would make them come out late.
TEST_F(ObjectLoaderFile, RowsPastAnyMapStayInRange) {
  setMapMetrics(4000.0f, 4.0f);
  writeResource("layout_huge.txt", "99999999999,enemy0,1\n2147483647,fin,\n");
  ObjectLoader* loader = ObjectLoader::create("layout_huge.txt");
  ASSERT_NE(loader, nullptr);
  ASSERT_EQ(loader->getRecords().size(), 2u);
  EXPECT_EQ(loader->getRecords()[0].position, std::numeric_limits<int>::max());
  EXPECT_EQ(loader->getRecords()[1].position, std::numeric_limits<int>::max());
  EXPECT_NE(loader->load(0).type, 0);
  delete loader;
}

// A missing file still gives a loader; it is empty and answers each call with type 0.
TEST_F(ObjectLoaderFile, MissingFileGivesNoRecords) {
  setMapMetrics(4000.0f, 1.0f);
  ObjectLoader* loader = ObjectLoader::create("no_such_layout.txt");
  ASSERT_NE(loader, nullptr);
  EXPECT_TRUE(loader->getRecords().empty());
  EXPECT_EQ(loader->load(-100000).type, 0);
  delete loader;
}

}  // namespace
