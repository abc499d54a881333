#include "engine/platform/internal/JournalCheck.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kTag = "SettingsStore";
constexpr uint32_t kWalMagic = 0x377f0682;  // the low bit tells the checksums' byte order
constexpr size_t kWalHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr size_t kDbHeaderSize = 100;

uint32_t bigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t littleEndian32(const unsigned char* p) {
  return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[0]};
}

// SQLite's journal checksum: pairs of 32-bit words folded into two running sums.
struct Checksum {
  uint32_t first = 0;
  uint32_t second = 0;
  bool operator==(const Checksum&) const = default;

  void add(const unsigned char* data, size_t size, bool bigEndianWords) {
    for (size_t i = 0; i + 8 <= size; i += 8) {
      const uint32_t a = bigEndianWords ? bigEndian32(data + i) : littleEndian32(data + i);
      const uint32_t b = bigEndianWords ? bigEndian32(data + i + 4) : littleEndian32(data + i + 4);
      first += a + second;
      second += b + first;
    }
  }
};

// The stamps of page 1 as one commit of the journal left it.
struct Stamp {
  uint32_t commitNumber = 0;
  uint32_t identity = 0;
};

struct Journal {
  uint32_t pageSize = 0;
  int commits = 0;
  // Page 1 as of each commit that rewrote it, in journal order.
  std::vector<Stamp> stamps;
};

std::string readBytes(const std::string& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(limit, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(limit));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// The committed frames of a journal, checked as SQLite checks them on recovery: a frame counts
// only while its salts match the header and the running checksum holds, and only up to the last
// commit. nullopt when the header itself is not valid (SQLite then ignores the journal).
std::optional<Journal> readJournal(const std::string& walPath) {
  std::ifstream in(walPath, std::ios::binary);
  unsigned char header[kWalHeaderSize];
  if (!in.read(reinterpret_cast<char*>(header), kWalHeaderSize)) return std::nullopt;
  const uint32_t magic = bigEndian32(header);
  if ((magic & ~1u) != kWalMagic) return std::nullopt;
  const bool bigEndianWords = (magic & 1u) != 0;
  Journal journal;
  journal.pageSize = bigEndian32(header + 8);
  if (journal.pageSize < 512 || journal.pageSize > 65536 ||
      (journal.pageSize & (journal.pageSize - 1)) != 0) {
    return std::nullopt;
  }
  Checksum sum;
  sum.add(header, 24, bigEndianWords);
  if (!(sum == Checksum{bigEndian32(header + 24), bigEndian32(header + 28)})) return std::nullopt;

  std::vector<unsigned char> frame(kFrameHeaderSize + journal.pageSize);
  std::optional<Stamp> pageOne;  // of the commit being read
  while (
      in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
    if (std::memcmp(frame.data() + 8, header + 16, 8) != 0) break;
    sum.add(frame.data(), 8, bigEndianWords);
    sum.add(frame.data() + kFrameHeaderSize, journal.pageSize, bigEndianWords);
    if (!(sum == Checksum{bigEndian32(frame.data() + 16), bigEndian32(frame.data() + 20)})) break;
    const unsigned char* page = frame.data() + kFrameHeaderSize;
    if (bigEndian32(frame.data()) == 1) {
      pageOne = Stamp{bigEndian32(page + JournalCheck::kCommitNumberOffset),
                      bigEndian32(page + JournalCheck::kIdentityOffset)};
    }
    if (bigEndian32(frame.data() + 4) != 0) {  // a commit frame
      ++journal.commits;
      if (pageOne) journal.stamps.push_back(*pageOne);
      pageOne.reset();
    }
  }
  return journal;
}

// Whether any process (this one included) holds a lock on the file: SQLite's connections keep
// locks on the database or its shared-memory index while open. Read from /proc/locks, because
// opening and closing the file here would drop this process's own locks on it. Unknown counts
// as in use.
bool lockedByAnyone(const std::vector<std::string>& paths) {
  std::vector<struct stat> files;
  for (const std::string& path : paths) {
    struct stat info;
    if (::stat(path.c_str(), &info) == 0) files.push_back(info);
  }
  if (files.empty()) return false;
  std::ifstream locks("/proc/locks");
  if (!locks) return true;
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      unsigned major = 0, minor = 0;
      unsigned long inode = 0;
      if (std::count(word.begin(), word.end(), ':') != 2 ||
          std::sscanf(word.c_str(), "%x:%x:%lu", &major, &minor, &inode) != 3) {
        continue;
      }
      for (const struct stat& file : files) {
        if (file.st_ino == inode && ::major(file.st_dev) == major &&
            ::minor(file.st_dev) == minor) {
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace

std::string JournalCheck::whyForeign(const std::string& savePath) {
  const std::string walPath = savePath + "-wal";
  struct stat wal;
  if (::stat(walPath.c_str(), &wal) != 0 || static_cast<size_t>(wal.st_size) <= kWalHeaderSize) {
    return "";
  }
  if (lockedByAnyone({savePath, savePath + "-shm"})) return "";
  const std::optional<Journal> journal = readJournal(walPath);
  if (!journal || journal->commits == 0) return "";

  const std::string db = readBytes(savePath, kDbHeaderSize);
  if (db.empty()) return "there is no save for it to belong to";
  if (db.size() < kDbHeaderSize || db.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0) {
    return "";  // not a database: the store's damage handling deals with the file
  }
  const auto* header = reinterpret_cast<const unsigned char*>(db.data());
  const uint32_t rawPageSize = (uint32_t{header[16]} << 8) | header[17];
  const uint32_t pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
  if (journal->pageSize != pageSize) return "its page size is not the save's";
  if (journal->stamps.empty()) return "";  // written by another program: nothing to match
  const uint32_t identity = bigEndian32(header + kIdentityOffset);
  const int64_t fileCommit = bigEndian32(header + kCommitNumberOffset);
  for (const Stamp& stamp : journal->stamps) {
    if (stamp.identity != identity) return "it was written by another save";
  }
  // A journal starts right after a complete checkpoint, so the file holds its first commit's
  // predecessor or any later commit of it, never an older or a newer state.
  if (fileCommit < int64_t{journal->stamps.front().commitNumber} - 1) {
    return "the save is older than the journal (a restored copy?)";
  }
  if (fileCommit > int64_t{journal->stamps.back().commitNumber}) {
    return "the save is newer than the journal";
  }
  return "";
}

JournalCheck::Verdict JournalCheck::setAsideIfForeign(const std::string& savePath) {
  const std::string why = whyForeign(savePath);
  if (why.empty()) return Verdict::Belongs;
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  const std::string wal = savePath + "-wal";
  const std::string aside = wal + ".foreign-" + stamp;
  if (std::rename(wal.c_str(), aside.c_str()) != 0) {
    logf(kTag, "settings store %s: journal %s is not replayed (%s) but cannot be set aside",
         savePath.c_str(), wal.c_str(), why.c_str());
    return Verdict::Stuck;
  }
  logf(kTag, "settings store %s: journal not replayed, %s; set aside to %s", savePath.c_str(),
       why.c_str(), aside.c_str());
  return Verdict::SetAside;
}

}  // namespace eng
