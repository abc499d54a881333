#pragma once
// Marks the story passages of the built stage layouts as already seen in the current save
// data, so that tests of play itself are not held by a passage waiting for taps.

#include <string>

#include "engine/platform/SettingsStore.h"

inline void markStagePassagesSeen() {
  for (const char* passage : {"s7910.txt", "s7911.txt", "s7912.txt", "s7913.txt", "s7920.txt",
                              "s7921.txt", "s7922.txt", "s7923.txt"}) {
    eng::SettingsStore::getInstance()->setBool(std::string(passage) + "_advShow", false);
  }
}
