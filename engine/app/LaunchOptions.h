// The command-line options shared by the desktop launcher and the Java host: headless mode,
// window size, data folder, frame limit, seed, scripted input, screenshots, first scene, server
// address, frame statistics and the renderer of a window. A plain value filled by parse().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/RunConfig.h"
#include "engine/input/InputEvent.h"

namespace eng {

class LaunchOptions {
 public:
  // Exit code for unknown options and bad values.
  static constexpr int kUsageError = 2;
  // Exit code when another running copy of the game already uses the data folder.
  static constexpr int kDataFolderInUse = 3;

  // Parses the arguments after the program name. On a fault returns false with a message that
  // names the option.
  static bool parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
  // Parses argv; prints the usage for --help (returns 0) or the fault and a hint (returns 2) and
  // returns -1 when the program should run.
  static int parseCommandLine(int argc, char** argv, LaunchOptions& out);
  static std::string usage(const std::string& program);

  bool hasWindowSize() const { return windowWidth > 0 && windowHeight > 0; }
  bool hasFrameLimit() const { return frames > 0; }

  bool headless = false;
  int windowWidth = 0;  // 0: the default for the mode
  int windowHeight = 0;
  std::string dataDir;  // empty: the default data folder
  int64_t frames = 0;   // 0: run until quit
  bool hasSeed = false;
  uint64_t seed = 0;
  std::string inputFile;
  std::vector<InputEvent> inputEvents;  // read from inputFile by parse()
  std::vector<ScreenshotRequest> screenshots;
  std::string firstScene;  // empty: the splash scene
  std::string serverUrl;   // empty: the build's server address
  bool stats = false;      // log the frame rate and the worst frame of each second
  RendererChoice renderer = RendererChoice::Auto;  // what draws a window
  bool help = false;
};

}  // namespace eng
