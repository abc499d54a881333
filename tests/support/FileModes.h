// Root writes read-only files and folders whatever their modes say; a player's account cannot.
// Tests of read-only saves take that power away where they run as root, so that a mode of 0444
// or 0555 means to the game what it means on a player's machine.
#pragma once

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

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

// The same for a forked child about to start another program: root's programs get their powers
// from the bounding set, which is cut here.
inline void dropFileModeOverridesForPrograms() {
  if (::geteuid() != 0) return;
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
  }
}

}  // namespace hvtest
