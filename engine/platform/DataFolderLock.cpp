#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "engine/files/FileUtils.h"

namespace eng {

namespace {

// Locks this process holds, by folder (device and inode, so that two spellings of one folder
// meet). They stay open until the process ends: closing one would release its lock.
std::map<std::pair<dev_t, ino_t>, int>& heldLocks() {
  static std::map<std::pair<dev_t, ino_t>, int> held;
  return held;
}

}  // namespace

DataFolderLock::Result DataFolderLock::acquire(const std::string& dir, std::string& error) {
  struct stat info;
  if (::stat(dir.c_str(), &info) != 0) FileUtils::createDirectories(dir);
  // A data folder that is a file is locked as it stands: the save is still never touched twice.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    error = std::string("cannot open ") + dir + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return Result::Unavailable;
  }
  auto& held = heldLocks();
  const auto id = std::make_pair(info.st_dev, info.st_ino);
  if (held.count(id) != 0) {
    ::close(fd);
    return Result::Held;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      error = "the data folder " + dir + " is in use by another running copy of the game";
      return Result::InUse;
    }
    error = std::string("cannot lock ") + dir + ": " + std::strerror(why);
    return Result::Unavailable;
  }
  held[id] = fd;
  return Result::Held;
}

}  // namespace eng
