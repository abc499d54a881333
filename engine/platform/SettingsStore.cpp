#include "engine/platform/SettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/internal/JournalCheck.h"

namespace eng {

namespace {

constexpr const char* kTag = "SettingsStore";
constexpr const char* kFileName = "settings.sqlite3";
// At launch, opening and reading wait this long for a file that another program is recovering,
// checkpointing or briefly locking; later tries never wait.
constexpr int kReadBusyMs = 2000;
// How long closing the store waits for another program to let go of the file.
constexpr int kCloseWaitMs = 5000;
// Keys named in the line about writes that could not be saved.
constexpr size_t kKeysNamed = 8;
// Reopening a file that cannot be written backs off to this many frames between tries.
constexpr int kMaxRetryFrames = 60;
// SQLite refuses file names about this long (its limit is near 512 bytes).
constexpr size_t kLongPath = 480;
// Characters of a damaged text value quoted in its report.
constexpr size_t kQuotedText = 40;

// Shared stores opened so far.
unsigned sharedGeneration = 0;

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

bool isDamage(int code) {
  return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

bool isLock(int code) {
  return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// -1 when the file is missing (or cannot be looked at).
long long fileSize(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

std::string absolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[4096];
  return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

// A read-only view of a file that SQLite takes as never changing: it makes no journal or index
// files beside it, which a read-only folder or a full disk would refuse.
std::string immutableUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/._-~", c) != nullptr) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?immutable=1";
}

int saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Text that is a whole decimal number (an optional sign and digits, nothing else), saturated.
bool parseWhole(const std::string& text, int& value) {
  size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (start == text.size() || text.find_first_not_of("0123456789", start) != std::string::npos) {
    return false;
  }
  const bool negative = text[0] == '-';
  int64_t parsed = 0;
  const char* digits = text.data() + start;
  auto [end, error] = std::from_chars(digits, text.data() + text.size(), parsed);
  if (error == std::errc::result_out_of_range) {
    value = negative ? INT_MIN : INT_MAX;
    return true;
  }
  value = saturate(negative ? -parsed : parsed);
  return end == text.data() + text.size();
}

int truncateReal(double real) {
  if (std::isnan(real)) return 0;
  if (real >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (real <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(std::trunc(real));
}

int queryInt(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int value = 0;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    value = sqlite3_column_int(statement, 0);
  }
  sqlite3_finalize(statement);
  return value;
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
  auto& store = sharedStore();
  if (!store) {
    ++sharedGeneration;
    std::string dir = FileUtils::getInstance()->getDataDir();
    store = std::make_unique<SettingsStore>(dir + "/" + kFileName);
  }
  return store.get();
}

unsigned SettingsStore::generation() {
  return sharedGeneration;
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
  connect(true);
}

SettingsStore::~SettingsStore() {
  if (!pending.empty()) commitWithin(kCloseWaitMs);
  // Folds the journal into the file, so that a copy of settings.sqlite3 alone is the whole save.
  if (isWritable()) sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  closeFile();
}

bool SettingsStore::connect(bool atLaunch) {
  if (isWritable()) return true;
  if (givenUp) return false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    int code = SQLITE_OK;
    std::string cause;
    Opened opened = Opened::Failed;
    if (JournalCheck::setAsideIfForeign(path) == JournalCheck::Verdict::Stuck) {
      cause = "a journal that is not its own lies beside it";
      code = SQLITE_CANTOPEN;
    } else {
      opened = openWritable(atLaunch, code);
      if (opened == Opened::Failed) cause = describeFault(code);
    }
    if (opened == Opened::Yes) {
      if (!loggedFault.empty()) {
        logf(kTag, "settings store %s can be written again", path.c_str());
        loggedFault.clear();
      }
      retryInterval = 1;
      retryWait = 0;
      return true;
    }
    // Nobody can read a file another program has locked; anything else may still be readable.
    if (opened == Opened::Failed && db == nullptr && !isLock(code)) {
      int readCode = SQLITE_OK;
      if (openReadOnly(readCode) == Opened::Damaged) opened = Opened::Damaged;
    }
    if (opened == Opened::Damaged) {
      if (attempt == 0 && moveAside("cannot be opened as a settings store")) continue;
      givenUp = true;
      return false;
    }
    noteFault(cause);
    retryLater();
    return false;
  }
  return false;
}

SettingsStore::Opened SettingsStore::openWritable(bool atLaunch, int& code) {
  const char* const suffixes[] = {"", "-wal", "-shm"};
  bool existed[3];
  for (int i = 0; i < 3; ++i) existed[i] = fileSize(path + suffixes[i]) >= 0;
  sqlite3* candidate = nullptr;
  code = sqlite3_open_v2(path.c_str(), &candidate, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                         nullptr);
  if (code != SQLITE_OK) code = candidate ? sqlite3_extended_errcode(candidate) : code;
  // SQLite quietly opens a file it may not write read-only; that is the read-only path's work.
  if (code == SQLITE_OK && sqlite3_db_readonly(candidate, "main") == 1) code = SQLITE_READONLY;
  Opened opened = Opened::Failed;
  if (code == SQLITE_OK) {
    sqlite3_busy_timeout(candidate, atLaunch ? kReadBusyMs : 0);
    opened = checkAndPrepare(candidate, true, code);
  }
  if (opened != Opened::Yes) {
    if (code != SQLITE_OK && candidate) lastSystemError = sqlite3_system_errno(candidate);
    sqlite3_close_v2(candidate);
    // Opening a missing file for writing creates it (and SQLite its journal and index): a launch
    // that then fails (a full disk) must not leave an empty save that the next launch would take
    // for a fresh one, nor empty files beside it. Only files made by this try are removed.
    for (int i = 0; i < 3; ++i) {
      const std::string made = path + suffixes[i];
      if (!existed[i] && fileSize(made) == 0) ::unlink(made.c_str());
    }
    return opened;
  }
  adopt(candidate, true);
  sqlite3_busy_timeout(db, kReadBusyMs);
  stamp();
  return Opened::Yes;
}

SettingsStore::Opened SettingsStore::openReadOnly(int& code) {
  if (fileSize(path) < 0) return Opened::Failed;
  // With no journal to read, the immutable view needs nothing beside the file; a journal (or one
  // that is not the save's own) is read through SQLite's ordinary read-only access.
  const bool journal = fileSize(path + "-wal") > 0 && JournalCheck::whyForeign(path).empty();
  sqlite3* candidate = nullptr;
  code = journal ? sqlite3_open_v2(path.c_str(), &candidate, SQLITE_OPEN_READONLY, nullptr)
                 : sqlite3_open_v2(immutableUri(path).c_str(), &candidate,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  Opened opened = Opened::Failed;
  if (code == SQLITE_OK) {
    sqlite3_busy_timeout(candidate, 0);
    opened = checkAndPrepare(candidate, false, code);
  }
  if (opened != Opened::Yes) {
    sqlite3_close_v2(candidate);
    return opened;
  }
  adopt(candidate, false);
  return Opened::Yes;
}

SettingsStore::Opened SettingsStore::checkAndPrepare(sqlite3* candidate, bool writable, int& code) {
  auto fail = [&] {
    code = sqlite3_extended_errcode(candidate);
    if (code == SQLITE_OK) code = SQLITE_ERROR;
    return isDamage(code) ? Opened::Damaged : Opened::Failed;
  };
  // WAL keeps a killed writer from tearing the file; FULL sync makes each commit survive power
  // loss.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);";
  if (writable && sqlite3_exec(candidate, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail();
  }
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(candidate, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK ||
      sqlite3_step(check) != SQLITE_ROW) {
    sqlite3_finalize(check);
    return fail();
  }
  const unsigned char* verdict = sqlite3_column_text(check, 0);
  const bool healthy = verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0;
  sqlite3_finalize(check);
  if (!healthy) {
    logf(kTag, "settings store %s failed its check", path.c_str());
    code = SQLITE_CORRUPT;
    return Opened::Damaged;
  }
  // A table of another program under our name is no settings store: as good as damaged. A
  // read-only file without the table is an empty store.
  const bool hasTable = queryInt(candidate,
                                 "SELECT count(*) FROM sqlite_master "
                                 "WHERE type = 'table' AND name = 'settings'") == 1;
  if (!hasTable) return writable ? fail() : Opened::Yes;
  sqlite3_stmt* probe = nullptr;
  const bool fits = sqlite3_prepare_v2(candidate, "SELECT key, value FROM settings", -1, &probe,
                                       nullptr) == SQLITE_OK;
  sqlite3_finalize(probe);
  if (!fits) {
    logf(kTag, "settings store %s holds another program's table", path.c_str());
    code = SQLITE_CORRUPT;
    return Opened::Damaged;
  }
  return Opened::Yes;
}

void SettingsStore::adopt(sqlite3* candidate, bool writable) {
  closeFile();
  db = candidate;
  readOnly = !writable;
  const char* statements[] = {
      "SELECT value FROM settings WHERE key = ?1",
      ("INSERT INTO settings(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
      "DELETE FROM settings WHERE key = ?1",
  };
  sqlite3_stmt** targets[] = {&selectStatement, &upsertStatement, &deleteStatement};
  for (int i = 0; i < 3; ++i) {
    if (sqlite3_prepare_v2(db, statements[i], -1, targets[i], nullptr) != SQLITE_OK) {
      *targets[i] = nullptr;
    }
  }
  if (!everRead) firstRead();
}

// Writes made before the file could be read were computed from defaults (a level of 1, no
// identifier yet); over a save that has values of its own they would undo the player's progress.
void SettingsStore::firstRead() {
  everRead = true;
  size_t unread = 0;
  for (const auto& entry : pending) unread += entry.second.unread;
  if (unread == 0) return;
  const bool hasValues =
      selectStatement != nullptr && queryInt(db, "SELECT EXISTS(SELECT 1 FROM settings)") == 1;
  if (hasValues) {
    std::erase_if(pending, [](const auto& entry) { return entry.second.unread; });
    logf(kTag,
         "settings store %s: %zu writes made before the save could be read are dropped; the "
         "save keeps its own values",
         path.c_str(), unread);
  }
  for (auto& entry : pending) entry.second.unread = false;
}

// The commit number and the save's identity in the file's header (see JournalCheck); a launch
// also folds the journal into the file, so that a journal left by a crash from now on continues
// a state that only this file has.
void SettingsStore::stamp() {
  // Skipped rather than waited for while another program holds the write lock.
  sqlite3_busy_timeout(db, 0);
  const bool begun = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_busy_timeout(db, kReadBusyMs);
  if (!begun) return;
  uint32_t identity = static_cast<uint32_t>(queryInt(db, "PRAGMA application_id"));
  // An identity, not play: drawn from SQLite's own generator rather than the game's source.
  while (identity == 0) sqlite3_randomness(sizeof identity, &identity);
  const uint32_t commit = static_cast<uint32_t>(queryInt(db, "PRAGMA user_version")) + 1;
  char sql[96];
  std::snprintf(sql, sizeof sql, "PRAGMA application_id = %d; PRAGMA user_version = %d;",
                static_cast<int32_t>(identity), static_cast<int32_t>(commit));
  const bool stamped = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_exec(db, stamped ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db, 0);
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db, kReadBusyMs);
}

void SettingsStore::closeFile() {
  sqlite3_finalize(selectStatement);
  sqlite3_finalize(upsertStatement);
  sqlite3_finalize(deleteStatement);
  selectStatement = upsertStatement = deleteStatement = nullptr;
  if (db) sqlite3_close_v2(db);
  db = nullptr;
  readOnly = false;
}

bool SettingsStore::moveAside(const char* reason) {
  closeFile();
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  std::string aside = path + ".damaged-" + stamp;
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    // Never deleted: the bytes may still be rescued by hand.
    logf(kTag,
         "settings store %s %s and cannot be moved aside (%s); it is left as it is and settings "
         "last only until exit",
         path.c_str(), reason, std::strerror(errno));
    return false;
  }
  logf(kTag, "settings store %s %s; moved aside to %s, starting a fresh one", path.c_str(), reason,
       aside.c_str());
  // A journal left beside a damaged file belongs to it, not to the fresh store.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string side = path + suffix;
    if (fileSize(side) >= 0 && std::rename(side.c_str(), (aside + suffix).c_str()) != 0) {
      logf(kTag, "settings store %s: %s cannot be moved aside (%s)", path.c_str(), side.c_str(),
           std::strerror(errno));
    }
  }
  return true;
}

std::string SettingsStore::describeFault(int code) const {
  const int primary = code & 0xff;
  if (isLock(code)) return "it is locked by another program";
  if (code == SQLITE_READONLY_DIRECTORY) return "its folder is read-only";
  if (primary == SQLITE_READONLY) {
    return ::access(parentFolder(path).c_str(), W_OK) != 0 ? "its folder is read-only"
                                                           : "the file is read-only";
  }
  const int error = lastSystemError;
  if (primary == SQLITE_FULL || error == ENOSPC || error == EDQUOT || error == EFBIG) {
    return "the disk is full";
  }
  if (primary == SQLITE_CANTOPEN) {
    const std::string full = absolutePath(path);
    if (full.size() >= kLongPath) {
      return "its path is too long (" + std::to_string(full.size()) + " bytes)";
    }
    struct stat info;
    const std::string folder = parentFolder(path);
    if (!folder.empty() && ::stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
      return "its folder " + folder + " is a file";
    }
    if (error == ENOTDIR) return "a folder on its path is a file";
    if (error == EROFS || error == EACCES || error == EPERM) return "its folder is read-only";
  }
  std::string described = sqlite3_errstr(code);
  if (error != 0) described += std::string(" (") + std::strerror(error) + ")";
  return described;
}

// One line per fault, not one per try.
void SettingsStore::noteFault(const std::string& cause) {
  if (cause == loggedFault) return;
  loggedFault = cause;
  if (isOpen()) {
    logf(kTag,
         "settings store %s: %s; reading it read-only, keeping writes in memory until it can "
         "be written",
         path.c_str(), cause.c_str());
  } else {
    logf(kTag,
         "settings store %s: %s; the file is left as it is, reads give defaults and writes "
         "are kept in memory, lasting only until exit unless it opens later",
         path.c_str(), cause.c_str());
  }
}

void SettingsStore::retryLater() {
  retryWait = retryInterval;
  retryInterval = std::min(retryInterval * 2, kMaxRetryFrames);
}

SettingsStore::Stored SettingsStore::lookup(const std::string& key, const Pending** found) {
  *found = nullptr;
  if (auto entry = pending.find(key); entry != pending.end()) {
    *found = &entry->second;
    return entry->second.kind;
  }
  if (!selectStatement) return Stored::Missing;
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
    case SQLITE_NULL:
      return Stored::Null;
    default:
      return Stored::Other;
  }
}

void SettingsStore::endRead() {
  if (selectStatement) sqlite3_reset(selectStatement);
}

SettingsStore::Number SettingsStore::getNumber(const std::string& key, int defaultValue) {
  const Pending* found = nullptr;
  Stored stored = lookup(key, &found);
  Number number{defaultValue, true, {}};
  switch (stored) {
    case Stored::Missing:
      break;
    case Stored::Integer:
      // Saturated: a stored value past the int range must not wrap into a plausible one.
      number.value = saturate(found ? found->integer : sqlite3_column_int64(selectStatement, 0));
      break;
    case Stored::Real: {
      const double real = sqlite3_column_double(selectStatement, 0);
      char text[40];
      std::snprintf(text, sizeof text, "%.17g (real)", real);
      number = {truncateReal(real), false, text};
      break;
    }
    case Stored::Text: {
      std::string text =
          found
              ? found->text
              : std::string(reinterpret_cast<const char*>(sqlite3_column_text(selectStatement, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(selectStatement, 0)));
      number.exact = false;
      parseWhole(text, number.value);
      if (text.size() > kQuotedText) text = text.substr(0, kQuotedText) + "...";
      number.stored = "'" + text + "' (text)";
      break;
    }
    case Stored::Null:
      number.exact = false;
      number.stored = "NULL";
      break;
    case Stored::Other:
      number.exact = false;
      number.stored = "a blob";
      break;
  }
  endRead();
  return number;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
  return getNumber(key, defaultValue ? 1 : 0).value != 0;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) {
  return getNumber(key, defaultValue).value;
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

void SettingsStore::put(const std::string& key, Pending entry) {
  entry.unread = !everRead;
  pending[key] = std::move(entry);
}

void SettingsStore::setBool(const std::string& key, bool value) {
  put(key, Pending{Stored::Integer, value ? 1 : 0, {}});
}

void SettingsStore::setInt(const std::string& key, int value) {
  put(key, Pending{Stored::Integer, value, {}});
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
  put(key, Pending{Stored::Text, 0, value});
}

void SettingsStore::removeKey(const std::string& key) {
  put(key, Pending{});
}

bool SettingsStore::writeEntry(const std::string& key, const Pending& entry) {
  sqlite3_stmt* statement = entry.kind == Stored::Missing ? deleteStatement : upsertStatement;
  if (!statement) return false;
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
  // Every commit carries its number in the header, so a journal can be matched to the file.
  char numbered[48];
  std::snprintf(
      numbered, sizeof numbered, "PRAGMA user_version = %d",
      static_cast<int32_t>(static_cast<uint32_t>(queryInt(db, "PRAGMA user_version")) + 1));
  if (sqlite3_exec(db, numbered, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    noteCommitFailure("commit");
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

// One line when commits start failing, not one a frame. A lock is tried again every frame (it
// costs nothing); a full disk or an unwritable file waits a little longer after each try.
void SettingsStore::noteCommitFailure(const char* what) {
  const int code = sqlite3_extended_errcode(db);
  lastSystemError = sqlite3_system_errno(db);
  lastFailureWasLock = isLock(code);
  if (!lastFailureWasLock) commitWait = std::min(1 << std::min(failedFrames, 6), kMaxRetryFrames);
  if (failedFrames++ > 0) return;
  logf(kTag, "settings store %s: %s failed: %s (%s); keeping %zu writes and trying again",
       path.c_str(), what, sqlite3_errmsg(db), describeFault(code).c_str(), pending.size());
}

void SettingsStore::reportError(const char* what) {
  logf(kTag, "settings store %s: %s failed: %s", path.c_str(), what,
       db ? sqlite3_errmsg(db) : "no database");
}

bool SettingsStore::commitFrame() {
  if (!isWritable() && !givenUp && (!isOpen() || !pending.empty())) {
    if (retryWait > 0) {
      --retryWait;
    } else {
      connect(false);
    }
  }
  if (pending.empty()) return true;
  if (!isWritable()) return false;
  if (commitWait > 0) {
    --commitWait;
    return false;
  }
  if (!writePending()) return false;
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
  // One real try now, whatever the back-off says.
  retryWait = 0;
  commitWait = 0;
  while (!commitFrame()) {
    if (!isWritable() || !lastFailureWasLock || std::chrono::steady_clock::now() >= deadline) {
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
