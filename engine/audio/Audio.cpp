/*
 * Keeps the installed backend in one function-local slot shared by the static methods; a launch
 * fills it, and a lookup that finds it empty puts a silent backend there.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

std::unique_ptr<Audio>& installed() {
  static std::unique_ptr<Audio> backend;
  return backend;
}

}  // namespace

Audio* Audio::getInstance() {
  auto& backend = installed();
  if (!backend) backend = std::make_unique<NullAudio>();
  return backend.get();
}

void Audio::setInstance(std::unique_ptr<Audio> backend) {
  // The previous backend is destroyed here, so a pointer kept from getInstance() dangles
  // afterwards.
  installed() = std::move(backend);
}

void Audio::closeDevice() {
  auto& backend = installed();
  // The cast yields null for an empty slot or a NullAudio, whose recorded calls therefore survive.
  if (dynamic_cast<SdlAudio*>(backend.get())) backend = std::make_unique<NullAudio>();
}

void Audio::installForLaunch(bool headless) {
  if (headless) {
    setInstance(std::make_unique<NullAudio>());
    return;
  }
  auto device = std::make_unique<SdlAudio>();
  if (device->isOpen()) {
    setInstance(std::move(device));
  } else {
    logf("Audio", "sound is off: no audio device could be opened");
    setInstance(std::make_unique<NullAudio>());
  }
}

}  // namespace eng
