/*
 * Holds the place in the story that AdvLayer writes in setData and takes up again when it resumes.
 * Script name and window kind go to the settings store, but the line is a plain member, so in a
 * new run of the program it reads 0.
 */
#include "story/AdvData.h"

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

AdvData* AdvData::getInstance() {
  static AdvData* instance = [] {
    auto* data = new AdvData();
    data->init();
    return data;
  }();
  return instance;
}

void AdvData::init() {
  lineNumber = 0;
}

int AdvData::getLineNumber() const {
  return lineNumber;
}

void AdvData::setLineNumber(int value) {
  lineNumber = value;
}

std::string AdvData::getScript() {
  return eng::SettingsStore::getInstance()->getString(KEY_SCRIPT, "");
}

void AdvData::setScript(std::string script) {
  eng::SettingsStore::getInstance()->setString(KEY_SCRIPT, script);
}

Adv::ADVMODE AdvData::getMessageMode() {
  int stored = eng::SettingsStore::getInstance()->getInt(KEY_MODE, Adv::ADV);
  // Checked before the cast because AdvLayer switches on the kind: a stored 7 would match no case
  // and open no window.
  if (stored < Adv::ADV || stored > Adv::FADEB) {
    eng::logf("AdvData", "stored %s = %d is no window kind; using %d", KEY_MODE, stored, Adv::ADV);
    return Adv::ADV;
  }
  return static_cast<Adv::ADVMODE>(stored);
}

void AdvData::setMessageMode(Adv::ADVMODE mode) {
  eng::SettingsStore::getInstance()->setInt(KEY_MODE, mode);
}
