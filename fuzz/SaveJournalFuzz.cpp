// Feeds arbitrary bytes to the check of the write-ahead journal beside a save. After an even
// first byte the rest is the journal itself; after an odd one the rest is read as frames of 12
// bytes (a page number, a commit mark and the 10 header bytes around the stamps), built into a
// journal whose header and checksums hold, so that the frames' contents are reached too. The
// check must never crash, and it only reads: the save beside it stays as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/internal/JournalCheck.h"
#include "engine/platform/SettingsStore.h"

namespace {

constexpr uint32_t kPageSize = 4096;  // the store's
constexpr size_t kFrameSize = 24 + kPageSize;
constexpr size_t kRecordSize = 12;

void putBigEndian(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

uint32_t littleEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void addChecksum(const std::string& bytes, size_t from, size_t size, uint32_t& a, uint32_t& b) {
  for (size_t i = from; i + 8 <= from + size; i += 8) {
    a += littleEndian(bytes, i) + b;
    b += littleEndian(bytes, i + 4) + a;
  }
}

// A journal of whole frames with checksums that hold, built around the fuzzer's bytes.
std::string validJournal(const uint8_t* data, size_t size) {
  std::string journal(32, '\0');
  putBigEndian(journal, 0, 0x377f0682);
  putBigEndian(journal, 4, 3007000);
  putBigEndian(journal, 8, kPageSize);
  putBigEndian(journal, 16, 0x01020304);
  putBigEndian(journal, 20, 0x05060708);
  uint32_t a = 0, b = 0;
  addChecksum(journal, 0, 24, a, b);
  putBigEndian(journal, 24, a);
  putBigEndian(journal, 28, b);
  for (size_t at = 0; at + kRecordSize <= size; at += kRecordSize) {
    std::string frame(kFrameSize, '\0');
    putBigEndian(frame, 0, data[at] % 4);
    putBigEndian(frame, 4, data[at + 1] & 1);
    frame.replace(8, 8, journal.substr(16, 8));
    frame.replace(24 + 60, kRecordSize - 2, reinterpret_cast<const char*>(data + at + 2),
                  kRecordSize - 2);
    addChecksum(frame, 0, 8, a, b);
    addChecksum(frame, 24, kPageSize, a, b);
    putBigEndian(frame, 16, a);
    putBigEndian(frame, 20, b);
    journal += frame;
  }
  return journal;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// A real save to lay the journal beside, made once.
const std::string& savePath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/hv-journal-fuzz-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    static const std::string folder = dir ? dir : "/tmp";
    std::atexit([] {
      std::error_code ignored;
      if (folder != "/tmp") std::filesystem::remove_all(folder, ignored);
    });
    std::string file = folder + "/settings.sqlite3";
    {
      eng::SettingsStore store(file);
      store.setInt("stage", 2);
    }
    return file;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string& save = savePath();
  static const std::string saved = readAll(save);
  const std::string journal = (data[0] & 1) != 0
                                  ? validJournal(data + 1, size - 1)
                                  : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  std::ofstream(save + "-wal", std::ios::binary) << journal;
  const std::string why = eng::JournalCheck::whyForeign(save);
  if (why.size() > 200) __builtin_trap();
  if (readAll(save) != saved) __builtin_trap();
  std::filesystem::remove(save + "-wal");
  return 0;
}
