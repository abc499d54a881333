// Feeds arbitrary bytes to the property list reader: it must reject or accept, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/files/PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::ValueMap map;
  std::string error;
  if (eng::PlistReader::parseDictionary(text, map, error)) {
    for (const auto& [key, value] : map) {
      (void)value.asString();
      (void)value.asInt64();
    }
  } else if (!map.empty()) {
    __builtin_trap();
  }
  return 0;
}
