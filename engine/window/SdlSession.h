// SDL's start-up and shutdown for the process. The frame loop holds one for as long as it runs:
// the event queue is started here, and the video system when a window is wanted. Other modules
// start the subsystem they use (sound) inside the session; SDL itself is shut down once, when
// the last session ends, so nothing else ever calls SDL_Quit.
#pragma once

namespace eng {

class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  // Starts the video system for a window; false (and a log line) when there is no display.
  bool startVideo();
  bool hasVideo() const { return video; }

 private:
  bool events = false;
  bool video = false;
};

}  // namespace eng
