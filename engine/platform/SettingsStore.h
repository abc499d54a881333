// The stored settings: a key-value store of booleans, integers and strings kept in
// settings.sqlite3 in the data folder. Writes are visible at once and are committed together at
// the end of each frame. getInstance() opens the store of the current data folder on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SettingsStore {
 public:
  static SettingsStore* getInstance();
  // Commits the frame's writes of the shared store, if it exists. Called once per frame.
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

  // Makes the writes since the last commit durable.
  void commitFrame();
  const std::string& getPath() const { return path; }
  bool isOpen() const { return db != nullptr; }

 private:
  enum class Stored { Missing, Integer, Real, Text, Other };

  bool openFile();
  void closeFile();
  void moveAside(const char* reason);
  bool prepareStatements();
  void finalizeStatements();
  bool beginIfNeeded();
  // lookup() leaves the row for the getter to read; endRead() releases it.
  Stored lookup(const std::string& key);
  void endRead();
  // A write binds the key, then its value, then finishes; false when nothing may be written.
  bool startWrite(sqlite3_stmt* statement, const std::string& key);
  void finishWrite(sqlite3_stmt* statement, const char* what);
  void writeInteger(const std::string& key, int64_t value);
  void reportError(const char* what);

  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* selectStatement = nullptr;
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
  bool inTransaction = false;
};

}  // namespace eng
