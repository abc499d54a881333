#pragma once

#include <string>

#include "story/Adv.h"

// The story position: the script being read and its window kind in the settings store, the line
// number in memory only. One instance, created on first use and never deleted.
class AdvData {
 public:
  static AdvData* getInstance();

  virtual int getLineNumber() const;
  virtual void setLineNumber(int lineNumber);

  std::string getScript();
  void setScript(std::string script);
  // A stored value outside the four kinds reads as ADV.
  Adv::ADVMODE getMessageMode();
  void setMessageMode(Adv::ADVMODE mode);

  static constexpr const char* KEY_SCRIPT = "readingScript";
  static constexpr const char* KEY_MODE = "advMode";

 protected:
  AdvData() = default;
  ~AdvData() = default;

 private:
  void init();

  int lineNumber = 0;
};
