// The screen-anchor table reads through the engine's property-list reader into
// named entries of an anchor name and an integer offset.
#include <gtest/gtest.h>

#include <set>

#include "engine/files/PlistReader.h"
#include "resources/ResourceFiles.h"

using namespace hvtest;

TEST(LayoutPlist, EntriesNameAnAnchorAndOffset) {
  std::optional<std::filesystem::path> path = findResource("layout.plist");
  ASSERT_TRUE(path);
  eng::ValueMap map;
  std::string error;
  ASSERT_TRUE(eng::PlistReader::parseDictionary(readText(*path), map, error)) << error;
  // An empty table would pass the loop below without checking anything.
  ASSERT_FALSE(map.empty());
  const std::set<std::string> anchors = {"topLeft",    "top",    "topRight",
                                         "left",       "center", "right",
                                         "bottomLeft", "bottom", "bottomRight"};
  for (const auto& [name, entry] : map) {
    const eng::ValueMap& e = entry.asValueMap();
    // The three keys are asserted before they are read, because at() throws on a missing key and
    // the failure would not name the entry.
    ASSERT_TRUE(e.count("point") && e.count("x") && e.count("y")) << name;
    EXPECT_TRUE(anchors.count(e.at("point").asString())) << name;
    // The stored type is compared, not the converted value, so an offset written as a real or a
    // string fails even if it reads as a whole number.
    EXPECT_EQ(e.at("x").getType(), eng::Value::Type::Integer) << name;
    EXPECT_EQ(e.at("y").getType(), eng::Value::Type::Integer) << name;
  }
}
