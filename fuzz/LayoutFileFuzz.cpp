// Feeds arbitrary bytes to the stage layout reader as a whole file: every line either becomes a
// record or is dropped, and nothing crashes or reads outside the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "stage/ObjectLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = ObjectLoader::split('\n', text);
  std::vector<ObjectLoader::mapObject> records = ObjectLoader::split(lines);
  if (records.size() > lines.size()) __builtin_trap();
  for (const ObjectLoader::mapObject& record : records) {
    if (record.type < 0 || record.type > 16) __builtin_trap();
    (void)ObjectLoader::convertObjectType(record.param);
  }
  return 0;
}
