// Feeds arbitrary bytes to a label as its text: the cleaned text must be valid UTF-8 without
// control characters other than newlines, and drawing it must never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Label.h"

namespace {

// True when the text is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool validUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > s.size()) return false;
    uint32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if ((cp < 0x20 && cp != '\n') || cp == 0x7F) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string clean = eng::Label::sanitizeUtf8(text);
  if (!validUtf8(clean)) __builtin_trap();
  // Drawing is slow; short texts are enough to reach the font code with hostile input.
  if (size <= 64) {
    eng::Label* label = eng::Label::createWithSystemFont(text, "", 16);
    if (!label) __builtin_trap();
    label->setWidth(static_cast<float>(size % 7) * 10);
    eng::AutoreleasePool::getInstance()->drain();
  }
  return 0;
}
