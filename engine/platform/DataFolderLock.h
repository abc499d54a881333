// One running copy of the game per data folder: an advisory lock (flock) on the data folder itself,
// taken at launch and held for the life of the process. The system releases it when the process
// ends in any way, so a crash never locks the player out. The folder is locked rather than a file
// in it, so that a read-only folder still protects its save. Process-wide; main thread.
#pragma once

#include <string>

namespace eng {

class DataFolderLock {
 public:
  enum class Result {
    Held,         // this process holds the lock (taking it again is a no-op)
    InUse,        // another running process holds it
    Unavailable,  // the folder cannot be opened to lock; the game runs without the guard
  };

  // Takes the lock on dir (creating the folder when missing). error says why it was not taken.
  static Result acquire(const std::string& dir, std::string& error);
};

}  // namespace eng
