#include "engine/platform/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>

#include "engine/core/FrameHooks.h"
#include "engine/files/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kTag = "SettingsStore";
constexpr const char* kFileName = "settings.sqlite3";

std::unique_ptr<SettingsStore>& sharedStore() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}

// The shared store's commit in the frame loop, while the store is open.
int commitHook = 0;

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
    commitHook = FrameHooks::add(FramePoint::Commit, [] { commitFrameIfOpen(); });
  }
  return store.get();
}

void SettingsStore::commitFrameIfOpen() {
  if (auto& store = sharedStore()) store->commitFrame();
}

void SettingsStore::closeInstance() {
  FrameHooks::remove(commitHook);
  commitHook = 0;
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
  commitFrame();
  closeFile();
}

bool SettingsStore::openFile() {
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    reportError("open");
    closeFile();
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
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
  inTransaction = false;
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

bool SettingsStore::beginIfNeeded() {
  if (!db) return false;
  if (inTransaction) return true;
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    reportError("begin");
    return false;
  }
  inTransaction = true;
  return true;
}

SettingsStore::Stored SettingsStore::lookup(const std::string& key) {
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

bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
  Stored stored = lookup(key);
  bool result = defaultValue;
  if (stored == Stored::Integer || stored == Stored::Real) {
    result = sqlite3_column_int64(selectStatement, 0) != 0;
  }
  endRead();
  return result;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) {
  Stored stored = lookup(key);
  int result = defaultValue;
  if (stored == Stored::Integer || stored == Stored::Real) {
    // Saturated: a stored value past the int range must not wrap into a plausible one.
    result = static_cast<int>(
        std::clamp<sqlite3_int64>(sqlite3_column_int64(selectStatement, 0), INT_MIN, INT_MAX));
  }
  endRead();
  return result;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) {
  Stored stored = lookup(key);
  std::string result = defaultValue;
  if (stored == Stored::Text) {
    const unsigned char* text = sqlite3_column_text(selectStatement, 0);
    int length = sqlite3_column_bytes(selectStatement, 0);
    result.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
  }
  endRead();
  return result;
}

bool SettingsStore::hasKey(const std::string& key) {
  bool found = lookup(key) != Stored::Missing;
  endRead();
  return found;
}

void SettingsStore::endRead() {
  if (db) sqlite3_reset(selectStatement);
}

bool SettingsStore::startWrite(sqlite3_stmt* statement, const std::string& key) {
  if (!beginIfNeeded()) return false;
  bindKey(statement, key);
  return true;
}

void SettingsStore::finishWrite(sqlite3_stmt* statement, const char* what) {
  if (sqlite3_step(statement) != SQLITE_DONE) reportError(what);
  sqlite3_reset(statement);
}

void SettingsStore::writeInteger(const std::string& key, int64_t value) {
  if (!startWrite(upsertStatement, key)) return;
  sqlite3_bind_int64(upsertStatement, 2, value);
  finishWrite(upsertStatement, "write");
}

void SettingsStore::setBool(const std::string& key, bool value) {
  writeInteger(key, value ? 1 : 0);
}

void SettingsStore::setInt(const std::string& key, int value) {
  writeInteger(key, value);
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
  if (!startWrite(upsertStatement, key)) return;
  sqlite3_bind_text(upsertStatement, 2, value.data(), static_cast<int>(value.size()),
                    SQLITE_TRANSIENT);
  finishWrite(upsertStatement, "write");
}

void SettingsStore::removeKey(const std::string& key) {
  if (!startWrite(deleteStatement, key)) return;
  finishWrite(deleteStatement, "delete");
}

void SettingsStore::commitFrame() {
  if (!db || !inTransaction) return;
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    reportError("commit");
  }
  // A failed commit (busy) leaves the transaction open and is tried again next frame.
  inTransaction = sqlite3_get_autocommit(db) == 0;
}

}  // namespace eng
