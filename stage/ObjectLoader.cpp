/*
 * Turns a comma-separated text into a queue of map events. init cuts the text into lines and
 * fields, sorts the records by row and rescales the rows; load then takes records off the front as
 * the caller's y falls. Sorting must come before any load, since load looks at the front record
 * alone.
 */
#include "stage/ObjectLoader.h"

#include <algorithm>
#include <limits>
#include <new>

#include "engine/files/FileUtils.h"
#include "foundation/Common.h"
#include "foundation/GameData.h"

namespace {

struct Keyword {
  const char* text;
  int type;
};

// The text must match exactly, including case. Type 0 is left out of the table because it stands
// for no match.
constexpr Keyword kKeywords[] = {
    {"bgm", 1},     {"adv", 2},      {"enemy0", 3},    {"enemy1", 4},
    {"enemy2", 5},  {"enemy4", 6},   {"enemy5", 7},    {"enemy6", 8},
    {"enemy8", 9},  {"enemy11", 10}, {"boss-0", 11},   {"boss-1", 12},
    {"boss-2", 13}, {"boss-3", 14},  {"bossstop", 15}, {"fin", 16},
};

}  // namespace

ObjectLoader* ObjectLoader::create(std::string fileName) {
  auto* loader = new (std::nothrow) ObjectLoader();
  if (loader && loader->init(std::move(fileName))) return loader;
  delete loader;
  return nullptr;
}

bool ObjectLoader::init(std::string fileName) {
  std::string text = eng::FileUtils::getInstance()->getStringFromFile(fileName);
  // The inner call cuts the text into lines, the outer overload parses each line into one record.
  records = split(split('\n', text));
  // Records of one row keep their file order, so a layout decides which of them comes out first.
  std::stable_sort(records.begin(), records.end(),
                   [](const mapObject& a, const mapObject& b) { return a.position > b.position; });

  GameData* data = GameData::getInstance();
  const float spHeight = data->getMapSpHeight();
  const float scale = data->getMapScale();
  const float windowHeight = data->getWindowSize().size.height;
  for (mapObject& record : records) {
    // Worked in double so that a large row cannot overflow on the way. With a map height of 20, a
    // scale of 2 and a window height of 480, row 100 becomes (100 - 20) * 2 + 480 = 640.
    double converted = (static_cast<double>(record.position) - spHeight) * scale + windowHeight;
    // A row far outside any map (a damaged file) may not fit an int; it keeps its end of the order.
    converted = std::clamp(converted, static_cast<double>(std::numeric_limits<int>::min()),
                           static_cast<double>(std::numeric_limits<int>::max()));
    record.position = static_cast<int>(converted);
  }
  return true;
}

// The comparison is strict: a record at 640 stays for load(640) and comes out at load(639).
// Several due records need several calls. A record with an unknown keyword also has type 0, so the
// type alone does not tell it from an empty result.
ObjectLoader::mapObject ObjectLoader::load(int y) {
  // The list is in descending order, so only the front record can be due.
  if (!records.empty() && records.front().position > y) {
    mapObject due = records.front();
    records.erase(records.begin());
    return due;
  }
  return mapObject{};
}

int ObjectLoader::convertObjectType(std::string keyword) {
  for (const Keyword& k : kKeywords) {
    if (keyword == k.text) return k.type;
  }
  return 0;
}

// Accepts '\r' because a line with a single field keeps it when the file ends lines with "\r\n". A
// sign or a space fails the test, and an empty text passes it.
bool ObjectLoader::isNumber(std::string text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '\r'; });
}

// Empty pieces in the middle are kept, but a delimiter at the end adds none: "a,,b" gives three
// pieces, "a," gives one, and an empty text gives no pieces.
std::vector<std::string> ObjectLoader::split(char delimiter, std::string text) {
  std::vector<std::string> pieces;
  std::string::size_type start = 0;
  while (start < text.size()) {
    std::string::size_type end = text.find(delimiter, start);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::vector<ObjectLoader::mapObject> ObjectLoader::split(std::vector<std::string> lines) {
  std::vector<mapObject> result;
  result.reserve(lines.size());
  for (const std::string& line : lines) {
    // Each line yields a record, even a blank one; fields that are absent or not numeric leave the
    // defaults.
    mapObject record;
    std::vector<std::string> fields = split(',', line);
    if (fields.size() > 0 && isNumber(fields[0])) record.position = Common::stoi(fields[0]);
    if (fields.size() > 1) record.type = convertObjectType(fields[1]);
    if (fields.size() > 2) {
      std::string param = fields[2];
      // Replacing keeps the string's length, so size() still counts the former line end although
      // c_str() stops there.
      std::replace(param.begin(), param.end(), '\n', '\0');
      std::replace(param.begin(), param.end(), '\r', '\0');
      record.param = param;
    }
    result.push_back(record);
  }
  return result;
}
