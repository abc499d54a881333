// The stored settings: a key-value store of booleans, integers and strings kept in
// settings.sqlite3 in the data folder. Writes are visible at once and are committed together at
// the end of each frame. While the file cannot take them (another program holds its lock, the
// disk is full, the file or its folder is read-only), the writes stay pending in memory (reads
// see them) and later frames try again without waiting; closing the store waits a bounded time
// for a lock. Only real damage (not a database, corrupt, a failed check, another program's
// table) moves the file aside; every other fault leaves it exactly as it is, and the store reads
// what it can: a read-only save is opened read-only. Writes made before the file could be read
// at all are kept only if the file turns out to be empty, since they were computed from
// defaults. Every commit stamps the file's header (see JournalCheck), and closing checkpoints
// the journal so that only settings.sqlite3 is left. getInstance() opens the store of the
// current data folder on first use.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SettingsStore {
 public:
  static SettingsStore* getInstance();
  // Commits the frame's writes of the shared store, if it exists. The frame loop calls it once a
  // frame, after drawing.
  static void commitFrameIfOpen();
  // Commits and closes the shared store; the next getInstance() opens it again (data folder change,
  // tests).
  static void closeInstance();
  // Counts the shared stores opened so far: a new number means another save (or the same one
  // opened anew), for callers that remember what they have read.
  static unsigned generation();

  // Opens (or creates) the store at the given file path. A damaged file is moved aside.
  explicit SettingsStore(const std::string& path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A stored number as read, whatever type it was kept as: an integer as is, text that is a whole
  // decimal number as that number, a real truncated toward zero (all saturated to the int range);
  // NULL, other text or a blob read as the default. exact is false for everything but a stored
  // integer or a missing key; stored then describes what was found, for a damage report.
  struct Number {
    int value = 0;
    bool exact = true;
    std::string stored;
  };
  Number getNumber(const std::string& key, int defaultValue);

  bool getBool(const std::string& key, bool defaultValue = false);
  int getInt(const std::string& key, int defaultValue = 0);
  std::string getString(const std::string& key, const std::string& defaultValue = "");
  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setString(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key);
  void removeKey(const std::string& key);

  // Makes the pending writes durable; true when nothing is left pending. Gives up at once when
  // the file cannot take them, keeping the writes for a later try; while the file is not open
  // for writing, it is reopened now and then (backing off up to about a second of frames).
  bool commitFrame();
  // Tries commitFrame() until it succeeds or the time is up, waiting only while another program
  // holds the lock; logs what could not be saved.
  bool commitWithin(int milliseconds);
  size_t pendingWrites() const { return pending.size(); }
  const std::string& getPath() const { return path; }
  bool isOpen() const { return db != nullptr; }
  bool isWritable() const { return db != nullptr && !readOnly; }

 private:
  enum class Stored { Missing, Integer, Real, Text, Null, Other };

  // A write not yet in the file; a removal has neither value.
  struct Pending {
    Stored kind = Stored::Missing;
    int64_t integer = 0;
    std::string text;
    // Made before the file could be read, so possibly computed from defaults.
    bool unread = false;
  };
  // What opening the file found.
  enum class Opened { Yes, Damaged, Failed };

  // Opens the file (read-write, else read-only) unless already writable; true when it is open.
  bool connect(bool atLaunch);
  Opened openWritable(bool atLaunch, int& code);
  Opened openReadOnly(int& code);
  Opened checkAndPrepare(sqlite3* candidate, bool writable, int& code);
  void adopt(sqlite3* candidate, bool writable);
  void stamp();
  void closeFile();
  bool moveAside(const char* reason);
  void noteFault(const std::string& cause);
  std::string describeFault(int code) const;
  void retryLater();
  void firstRead();
  void put(const std::string& key, Pending entry);

  // lookup() leaves the row for the getter to read; endRead() releases it. A pending write is
  // found first and returned through found.
  Stored lookup(const std::string& key, const Pending** found);
  void endRead();
  // Writes every pending entry in one transaction; false (nothing written) when it fails.
  bool writePending();
  bool writeEntry(const std::string& key, const Pending& entry);
  void noteCommitFailure(const char* what);
  void reportError(const char* what);

  std::string path;
  sqlite3* db = nullptr;
  bool readOnly = false;
  sqlite3_stmt* selectStatement = nullptr;
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
  std::map<std::string, Pending> pending;
  // Whether any connection has read the file yet.
  bool everRead = false;
  // Damage was found and could not be set aside: nothing more is tried this run.
  bool givenUp = false;
  // The fault last logged, so that each is logged once rather than on every try.
  std::string loggedFault;
  // Frames to wait before the next reopening, and the current back-off.
  int retryWait = 0;
  int retryInterval = 1;
  // Frames the pending writes have waited since a commit first failed; 0 while commits succeed.
  int failedFrames = 0;
  // Frames to skip before the next commit after a failure that was not a lock.
  int commitWait = 0;
  bool lastFailureWasLock = false;
  // errno behind the last failed open or commit, which tells a full disk from other I/O faults.
  int lastSystemError = 0;
};

}  // namespace eng
