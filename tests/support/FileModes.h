// Root writes read-only files and folders whatever their modes say; a player's account cannot.
// Tests of read-only saves take that power away where they run as root, so that a mode of 0444
// or 0555 means to the game what it means on a player's machine.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace hvtest {

// Drops root's file-mode overrides from the calling thread (for a forked child of a test). True
// when file modes now hold.
inline bool dropFileModeOverrides() {
  if (::geteuid() != 0) return true;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    data[cap / 32].effective &= ~(1u << (cap % 32));
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

// A prefix for a shell command that starts a program without those overrides.
inline std::string withoutFileModeOverrides() {
  return ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search,-fowner " : "";
}

}  // namespace hvtest
