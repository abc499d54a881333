#pragma once
// Turns a finished run into saved progress: experience with levels and slot levels, the
// support percent, a new attack, clear counts, the difficulty and character unlocks, their
// messages and the analytics. Works on GameData and the run record only (no nodes), so the
// result screen's rules can be exercised on their own. Owns nothing.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Util.h"
#include "ranking/NtScore.h"

class ResultLogic {
 public:
  // What the window needs after the progress has been saved.
  struct Outcome {
    std::vector<std::string> messages;  // new attack, difficulty unlock, character unlock
    int startLevel = 1;                 // level before the run
    int startExp = 0;                   // experience before the run
    int oldSupPercent = 0;              // support percent before the run
  };

  // Where the analytics go; empty functions mean the app's Java side (AppPlatform).
  struct Analytics {
    std::function<void(const std::string&, const std::string&, const std::string&)> event;
    std::function<void(const std::string&)> view;
  };

  static constexpr int kSlots = 3;
  using Equipment = std::array<Util::BULLET_TYPE, kSlots>;

  // Applies a run of the given score to the current character, stage and difficulty.
  static Outcome apply(int score, bool stageClear, const Analytics& analytics = {});
  // The score upload of the run: stored identity, current choices and the score as it is.
  static ranking::NtScore scoreRecord(int score);
  // The whole equipment a character gets with its new attack; its name in the message.
  static Equipment newAttack(Util::PLAYER player);
  static std::string characterName(Util::PLAYER player);

 private:
  static std::array<int, kSlots> slotLevels(Util::PLAYER player);
  static void applyClear(Outcome& outcome, const Analytics& analytics);
  static void sendEvent(const Analytics& analytics, const std::string& category,
                        const std::string& action, const std::string& label);
};
