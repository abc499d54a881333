/*
 * Turns the command line into a LaunchOptions value, or into a message and an exit code.
 * parseCommandLine() gathers the arguments and hands them to parse(), which walks them once and
 * checks each value with the small helpers before storing it. Parsing stops at the first error. A
 * later option replaces an earlier one of the same name, except that screenshots add up.
 */
#include "engine/app/LaunchOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/input/InputScript.h"

namespace eng {

namespace {

// Accepts plain decimal digits up to max and writes value only on success, so a caller's default
// survives a refusal.
bool parseUnsigned(const std::string& text, uint64_t max, uint64_t& value) {
  // The digit test is needed because strtoull also takes leading spaces and signs and would turn
  // "-1" into a huge number. Twenty digits are enough for the largest 64-bit value; leading zeros
  // count towards them.
  if (text.empty() || text.size() > 20 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would be
  // mistaken for a new one.
  errno = 0;
  unsigned long long parsed = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE || parsed > max) return false;
  value = parsed;
  return true;
}

// Splits at the first x and needs a number from 1 to 16384 on both sides: "640x1136" gives 640 and
// 1136, while "640x" and "640x1136x2" are refused. Width and height change only when both parts
// are good.
bool parseWindow(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  uint64_t w = 0, h = 0;
  if (x == std::string::npos || !parseUnsigned(text.substr(0, x), 16384, w) ||
      !parseUnsigned(text.substr(x + 1), 16384, h) || w == 0 || h == 0) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Allows 1 to 64 ASCII letters, digits, underscores and hyphens. Only the spelling is checked
// here, not whether such a scene exists.
bool isSceneName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Checks only for a lower-case scheme, something after it and no blanks or line breaks; the host
// is not examined.
bool isServerUrl(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    std::string prefix(scheme);
    if (url.compare(0, prefix.size(), prefix) == 0 && url.size() > prefix.size()) {
      return url.find_first_of(" \t\r\n") == std::string::npos;
    }
  }
  return false;
}

}  // namespace

// On failure error holds the message and out may already hold the options read before the bad one,
// so use out only after true.
bool LaunchOptions::parse(const std::vector<std::string>& args, LaunchOptions& out,
                          std::string& error) {
  out = LaunchOptions();
  for (size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    std::string value;
    bool inlineValue = false;
    size_t equals = option.find('=');
    // Only the first equals sign separates, so a value may contain more of them. Short options are
    // not split: "-h=1" stays whole and ends up as unknown.
    if (option.compare(0, 2, "--") == 0 && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option = option.substr(0, equals);
      inlineValue = true;
    }
    // Takes the text after the equals sign or else consumes the next argument, moving i past it.
    // "--window=" counts as having a value, an empty one, which the option's own check then
    // refuses.
    auto takeValue = [&](const char* what) {
      if (inlineValue) return true;
      if (i + 1 >= args.size()) {
        error = option + " needs a value (" + what + ")";
        return false;
      }
      value = args[++i];
      return true;
    };
    // Always returns false, so a branch can set the message and leave parse() in one statement.
    auto badValue = [&](const char* what) {
      error = "bad value for " + option + ": \"" + value + "\" (expected " + what + ")";
      return false;
    };

    if (option == "--headless" || option == "--stats" || option == "--help" || option == "-h") {
      // Without this test "--stats=no" would switch the statistics on.
      if (inlineValue) {
        error = option + " takes no value";
        return false;
      }
      if (option == "--headless")
        out.headless = true;
      else if (option == "--stats")
        out.stats = true;
      else
        out.help = true;
    } else if (option == "--window") {
      if (!takeValue("WxH")) return false;
      if (!parseWindow(value, out.windowWidth, out.windowHeight)) {
        return badValue("WIDTHxHEIGHT in pixels, such as 640x1136");
      }
    } else if (option == "--data-dir") {
      if (!takeValue("DIR")) return false;
      if (value.empty()) return badValue("a folder");
      out.dataDir = value;
    } else if (option == "--frames") {
      if (!takeValue("N")) return false;
      uint64_t frames = 0;
      // The INT64_MAX limit lets the count fit the signed field below. Zero is refused because the
      // frame loop takes a limit of 0 as no limit.
      if (!parseUnsigned(value, INT64_MAX, frames) || frames == 0) {
        return badValue("a frame count of at least 1");
      }
      out.frames = static_cast<int64_t>(frames);
    } else if (option == "--seed") {
      if (!takeValue("N")) return false;
      if (!parseUnsigned(value, UINT64_MAX, out.seed)) return badValue("a whole number");
      // A flag is needed because 0 is a valid seed and cannot stand for "not given".
      out.hasSeed = true;
    } else if (option == "--input") {
      if (!takeValue("FILE")) return false;
      std::string scriptError;
      // The script is read during parsing, so a bad one ends the launch here with its own message.
      if (!InputScript::parseFile(value, out.inputEvents, scriptError)) {
        error = "bad input script for --input: " + scriptError;
        return false;
      }
      out.inputFile = value;
    } else if (option == "--screenshot") {
      if (!takeValue("FRAME:FILE")) return false;
      // The first colon separates, so the file name may contain others: "119:a:b.png" is frame 119
      // and file "a:b.png". Frame 0 is accepted and means the state after launch.
      size_t colon = value.find(':');
      ScreenshotRequest shot;
      if (colon == std::string::npos ||
          !parseUnsigned(value.substr(0, colon), INT64_MAX, shot.frame) ||
          colon + 1 >= value.size()) {
        return badValue("FRAME:FILE, such as 119:out.png");
      }
      shot.file = value.substr(colon + 1);
      out.screenshots.push_back(shot);
    } else if (option == "--first-scene") {
      if (!takeValue("NAME")) return false;
      if (!isSceneName(value)) return badValue("a scene name such as splash or stage");
      out.firstScene = value;
    } else if (option == "--renderer") {
      if (!takeValue("auto|gpu|software")) return false;
      if (!parseRendererChoice(value, out.renderer)) return badValue("auto, gpu or software");
    } else if (option == "--server") {
      if (!takeValue("URL")) return false;
      if (!isServerUrl(value)) return badValue("an http:// or https:// address");
      out.serverUrl = value;
    } else {
      // Quotes the argument as typed, including any part after an equals sign that was cut from
      // option.
      error = "unknown option \"" + args[i] + "\"";
      return false;
    }
  }
  return true;
}

std::string LaunchOptions::usage(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "  --headless              no window and no sound; fixed 1/60 s steps as fast as "
         "possible\n"
         "  --window WxH            window size in pixels (headless default 640x1136)\n"
         "  --data-dir DIR          folder of the stored settings (default "
         "$XDG_DATA_HOME/halvoreen)\n"
         "  --frames N              quit after N frames\n"
         "  --seed N                seed of the random source\n"
         "  --input FILE            scripted input: \"FRAME down|move|up|cancel ID X Y\" or "
         "\"FRAME key back\" per line\n"
         "  --screenshot FRAME:FILE write a PNG of the frame drawn after step FRAME (repeatable)\n"
         "  --first-scene NAME      start with this scene instead of the splash (splash, stage, "
         "...)\n"
         "  --server URL            base address of the ranking server\n"
         "  --stats                 log the frame rate and the worst frame time of each second\n"
         "  --renderer auto|gpu|software\n"
         "                          what draws the window: auto takes a real GPU and draws in "
         "software\n"
         "                          where the only GL is a software one (default auto)\n"
         "  --help                  show this text\n";
}

// Returns -1 when the program should go on; any other result is the exit code to end with, 0 after
// the help text. Errors go to stderr and help to stdout.
int LaunchOptions::parseCommandLine(int argc, char** argv, LaunchOptions& out) {
  std::string program = argc > 0 && argv[0] ? argv[0] : "halvoreen";
  std::vector<std::string> args;
  // Starts at 1 to leave out the program name; a null entry becomes an empty string, since a
  // std::string cannot be built from null.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  std::string error;
  if (!parse(args, out, error)) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.c_str(), error.c_str(),
                 program.c_str());
    return kUsageError;
  }
  // Help is looked at only after all arguments parsed, so a bad option beside --help still reports
  // an error.
  if (out.help) {
    std::fputs(usage(program).c_str(), stdout);
    return 0;
  }
  return -1;
}

}  // namespace eng
