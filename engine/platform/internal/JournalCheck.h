// Decides, before SQLite opens a save, whether the write-ahead journal ("-wal") beside it belongs
// to it. SQLite replays any journal whose frames agree with the journal's own header, whatever
// database wrote it: nothing in the database file names its journal. So a journal copied in from
// another save, or one left beside a save that was since replaced by a backup, would silently
// overwrite the save. SettingsStore stamps every commit into the database header (the save's
// identity and a commit number), which lets a journal's commits be matched to the file: a journal
// that names another save, or whose commits do not continue the file's own, is renamed aside
// unreplayed. A journal in use by a live connection, or one that carries no stamps, is left to
// SQLite. Stateless; main thread.
#pragma once

#include <string>

namespace eng {

class JournalCheck {
 public:
  // Why the journal beside the save must not be replayed onto it, or "" when it may be (or there
  // is none). Reads only.
  static std::string whyForeign(const std::string& savePath);
  enum class Verdict {
    Belongs,   // no journal, or one that may be replayed
    SetAside,  // a foreign journal, renamed aside
    Stuck,     // a foreign journal that could not be renamed: the save must not be opened normally
  };
  // Renames "<save>-wal" aside, with one log line, when whyForeign() names a reason.
  static Verdict setAsideIfForeign(const std::string& savePath);

  // Where the stamps live in the database header: SQLite's user version (the commit number) and
  // application id (the save's identity).
  static constexpr int kCommitNumberOffset = 60;
  static constexpr int kIdentityOffset = 68;
};

}  // namespace eng
