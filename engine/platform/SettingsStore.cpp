#include "engine/platform/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <thread>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace eng {

namespace {

constexpr const char* kTag = "SettingsStore";
constexpr const char* kFileName = "settings.sqlite3";
// Reads wait this long for a file that is being recovered or checkpointed by another program.
constexpr int kReadBusyMs = 2000;
// How long closing the store waits for another program to let go of the file.
constexpr int kCloseWaitMs = 5000;
// Keys named in the line about writes that could not be saved.
constexpr size_t kKeysNamed = 8;

std::unique_ptr<SettingsStore>& sharedStore() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}

void bindKey(sqlite3_stmt* statement, const std::string& key) {
  sqlite3_reset(statement);
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string parentFolder(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "";
  return path.substr(0, slash);
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
  auto& store = sharedStore();
  if (!store) {
    std::string dir = FileUtils::getInstance()->getDataDir();
    store = std::make_unique<SettingsStore>(dir + "/" + kFileName);
  }
  return store.get();
}

void SettingsStore::commitFrameIfOpen() {
  if (auto& store = sharedStore()) store->commitFrame();
}

void SettingsStore::closeInstance() {
  sharedStore().reset();
}

SettingsStore::SettingsStore(const std::string& path) : path(path) {
  std::string folder = parentFolder(path);
  if (!folder.empty()) FileUtils::createDirectories(folder);
  if (openFile()) return;
  moveAside("cannot be opened as a settings store");
  if (openFile()) return;
  // Nowhere to keep the settings: keep them for this run only rather than fail.
  logf(kTag, "settings store %s unusable; settings last only until exit", path.c_str());
  this->path = ":memory:";
  if (!openFile()) logf(kTag, "settings store unavailable");
}

SettingsStore::~SettingsStore() {
  commitWithin(kCloseWaitMs);
  closeFile();
}

bool SettingsStore::openFile() {
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    reportError("open");
    closeFile();
    return false;
  }
  sqlite3_busy_timeout(db, kReadBusyMs);
  // WAL keeps a killed writer from tearing the file; FULL sync makes each commit survive power
  // loss.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);";
  char* message = nullptr;
  if (sqlite3_exec(db, setup, nullptr, nullptr, &message) != SQLITE_OK) {
    logf(kTag, "settings store %s: %s", path.c_str(), message ? message : "error");
    sqlite3_free(message);
    closeFile();
    return false;
  }
  sqlite3_stmt* check = nullptr;
  bool healthy = false;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
      sqlite3_step(check) == SQLITE_ROW) {
    const unsigned char* verdict = sqlite3_column_text(check, 0);
    healthy = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
  }
  sqlite3_finalize(check);
  if (!healthy || !prepareStatements()) {
    logf(kTag, "settings store %s failed its check", path.c_str());
    closeFile();
    return false;
  }
  return true;
}

bool SettingsStore::prepareStatements() {
  return sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &selectStatement,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db,
                            "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, &upsertStatement, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, "DELETE FROM settings WHERE key = ?1", -1, &deleteStatement,
                            nullptr) == SQLITE_OK;
}

void SettingsStore::finalizeStatements() {
  sqlite3_finalize(selectStatement);
  sqlite3_finalize(upsertStatement);
  sqlite3_finalize(deleteStatement);
  selectStatement = upsertStatement = deleteStatement = nullptr;
}

void SettingsStore::closeFile() {
  finalizeStatements();
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

void SettingsStore::moveAside(const char* reason) {
  closeFile();
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  std::string aside = path + ".damaged-" + stamp;
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    logf(kTag, "settings store %s %s; moved aside to %s, starting a fresh one", path.c_str(),
         reason, aside.c_str());
  } else {
    logf(kTag, "settings store %s %s; removing it, starting a fresh one", path.c_str(), reason);
    std::remove(path.c_str());
  }
  // A journal left beside a damaged file belongs to it, not to the fresh store.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string side = path + suffix;
    if (std::rename(side.c_str(), (aside + suffix).c_str()) != 0) std::remove(side.c_str());
  }
}

void SettingsStore::reportError(const char* what) {
  logf(kTag, "settings store %s: %s failed: %s", path.c_str(), what,
       db ? sqlite3_errmsg(db) : "no database");
}

SettingsStore::Stored SettingsStore::lookup(const std::string& key, const Pending** found) {
  *found = nullptr;
  if (auto entry = pending.find(key); entry != pending.end()) {
    *found = &entry->second;
    return entry->second.kind;
  }
  if (!db) return Stored::Missing;
  bindKey(selectStatement, key);
  int rc = sqlite3_step(selectStatement);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) reportError("read");
    sqlite3_reset(selectStatement);
    return Stored::Missing;
  }
  switch (sqlite3_column_type(selectStatement, 0)) {
    case SQLITE_INTEGER:
      return Stored::Integer;
    case SQLITE_FLOAT:
      return Stored::Real;
    case SQLITE_TEXT:
      return Stored::Text;
    default:
      return Stored::Other;
  }
}

int64_t SettingsStore::readInteger(const Pending* found) {
  return found ? found->integer : sqlite3_column_int64(selectStatement, 0);
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
  const Pending* found = nullptr;
  Stored stored = lookup(key, &found);
  bool result = defaultValue;
  if (stored == Stored::Integer || stored == Stored::Real) result = readInteger(found) != 0;
  endRead();
  return result;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) {
  const Pending* found = nullptr;
  Stored stored = lookup(key, &found);
  int result = defaultValue;
  if (stored == Stored::Integer || stored == Stored::Real) {
    // Saturated: a stored value past the int range must not wrap into a plausible one.
    result = static_cast<int>(std::clamp<int64_t>(readInteger(found), INT_MIN, INT_MAX));
  }
  endRead();
  return result;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) {
  const Pending* found = nullptr;
  Stored stored = lookup(key, &found);
  std::string result = defaultValue;
  if (stored == Stored::Text) {
    if (found) {
      result = found->text;
    } else {
      const unsigned char* text = sqlite3_column_text(selectStatement, 0);
      int length = sqlite3_column_bytes(selectStatement, 0);
      result.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
    }
  }
  endRead();
  return result;
}

bool SettingsStore::hasKey(const std::string& key) {
  const Pending* found = nullptr;
  bool present = lookup(key, &found) != Stored::Missing;
  endRead();
  return present;
}

void SettingsStore::endRead() {
  if (db) sqlite3_reset(selectStatement);
}

void SettingsStore::setBool(const std::string& key, bool value) {
  pending[key] = Pending{Stored::Integer, value ? 1 : 0, {}};
}

void SettingsStore::setInt(const std::string& key, int value) {
  pending[key] = Pending{Stored::Integer, value, {}};
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
  pending[key] = Pending{Stored::Text, 0, value};
}

void SettingsStore::removeKey(const std::string& key) {
  pending[key] = Pending{};
}

bool SettingsStore::writeEntry(const std::string& key, const Pending& entry) {
  sqlite3_stmt* statement = entry.kind == Stored::Missing ? deleteStatement : upsertStatement;
  bindKey(statement, key);
  if (entry.kind == Stored::Integer) {
    sqlite3_bind_int64(statement, 2, entry.integer);
  } else if (entry.kind == Stored::Text) {
    sqlite3_bind_text(statement, 2, entry.text.data(), static_cast<int>(entry.text.size()),
                      SQLITE_TRANSIENT);
  }
  const bool written = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_reset(statement);
  return written;
}

bool SettingsStore::writePending() {
  // Never wait for the lock here: the frame loop must not stall while another program holds it.
  sqlite3_busy_timeout(db, 0);
  const bool begun = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_busy_timeout(db, kReadBusyMs);
  if (!begun) {
    noteCommitFailure("begin");
    return false;
  }
  for (const auto& [key, entry] : pending) {
    if (!writeEntry(key, entry)) {
      noteCommitFailure("write");
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    noteCommitFailure("commit");
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

// One line when commits start failing, not one a frame.
void SettingsStore::noteCommitFailure(const char* what) {
  if (failedFrames++ > 0) return;
  logf(kTag, "settings store %s: %s failed: %s; keeping %zu writes and trying again each frame",
       path.c_str(), what, sqlite3_errmsg(db), pending.size());
}

bool SettingsStore::commitFrame() {
  if (pending.empty()) return true;
  if (!db || !writePending()) return false;
  if (failedFrames > 0) {
    logf(kTag, "settings store %s: %zu writes saved after %d failed tries", path.c_str(),
         pending.size(), failedFrames);
    failedFrames = 0;
  }
  pending.clear();
  return true;
}

bool SettingsStore::commitWithin(int milliseconds) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  while (!commitFrame()) {
    if (!db || std::chrono::steady_clock::now() >= deadline) {
      std::string keys;
      size_t named = 0;
      for (const auto& entry : pending) {
        if (named++ == kKeysNamed) {
          keys += ", ...";
          break;
        }
        keys += (keys.empty() ? "" : ", ") + entry.first;
      }
      logf(kTag, "settings store %s: %zu writes could not be saved: %s", path.c_str(),
           pending.size(), keys.c_str());
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace eng
