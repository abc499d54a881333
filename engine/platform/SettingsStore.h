// The stored settings: a key-value store of booleans, integers and strings kept in
// settings.sqlite3 in the data folder. Writes are visible at once and are committed together at
// the end of each frame. While another program holds the file's write lock, the writes stay
// pending in memory (reads see them) and each later frame tries again without waiting; closing
// the store waits a bounded time for the lock. Only the keys written are committed, so two copies
// of the game on one file keep each other's writes (the last commit of a key wins).
// getInstance() opens the store of the current data folder on first use.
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

  // Opens (or creates) the store at the given file path. A damaged file is moved aside.
  explicit SettingsStore(const std::string& path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool getBool(const std::string& key, bool defaultValue = false);
  int getInt(const std::string& key, int defaultValue = 0);
  std::string getString(const std::string& key, const std::string& defaultValue = "");
  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setString(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key);
  void removeKey(const std::string& key);

  // Makes the pending writes durable; true when nothing is left pending. Gives up at once when
  // the file is locked, keeping the writes for the next try.
  bool commitFrame();
  // Tries commitFrame() until it succeeds or the time is up; logs what could not be saved.
  bool commitWithin(int milliseconds);
  size_t pendingWrites() const { return pending.size(); }
  const std::string& getPath() const { return path; }
  bool isOpen() const { return db != nullptr; }

 private:
  enum class Stored { Missing, Integer, Real, Text, Other };

  bool openFile();
  void closeFile();
  void moveAside(const char* reason);
  bool prepareStatements();
  void finalizeStatements();
  // A write not yet in the file; a removal has neither value.
  struct Pending {
    Stored kind = Stored::Missing;
    int64_t integer = 0;
    std::string text;
  };

  // lookup() leaves the row for the getter to read; endRead() releases it. A pending write is
  // found first and returned through found.
  Stored lookup(const std::string& key, const Pending** found);
  void endRead();
  int64_t readInteger(const Pending* found);
  // Writes every pending entry in one transaction; false (nothing written) when it fails.
  bool writePending();
  bool writeEntry(const std::string& key, const Pending& entry);
  void noteCommitFailure(const char* what);
  void reportError(const char* what);

  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* selectStatement = nullptr;
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
  std::map<std::string, Pending> pending;
  // Frames the pending writes have waited since a commit first failed; 0 while commits succeed.
  int failedFrames = 0;
};

}  // namespace eng
