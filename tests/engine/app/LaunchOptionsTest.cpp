/*
 * Checks the two text parsers behind a scripted run: command-line words become a LaunchOptions,
 * and input scripts become a list of InputEvent. The option tests call parse, which takes the
 * words without a program name and reports through an error string, and parseCommandLine, which
 * takes argc and argv and answers with a code. The parsers meet at --input, whose script is read
 * while the options are parsed. The script tests hand their text straight to InputScript::parse
 * and need no file.
 */
#include <gtest/gtest.h>

#include "engine/app/LaunchOptions.h"
#include "engine/input/InputScript.h"
#include "support/TempDir.h"

namespace {

using eng::InputEvent;
using eng::LaunchOptions;

TEST(LaunchOptions, ParsesEveryOption) {
  hvtest::TempDir dir;
  // The file has to exist before parse runs, because --input loads it there and then; its two
  // lines are the two events counted below.
  std::string script = dir.write("input.txt", "10 down 1 100 200\n12 up 1 100.5 200\n");
  LaunchOptions options;
  std::string error;
  // Values come both as the next word and after an equals sign. The seed is 2^64 - 1, which
  // survives only if it is read as a full unsigned 64-bit number.
  ASSERT_TRUE(LaunchOptions::parse({"--headless",
                                    "--window",
                                    "720x1280",
                                    "--data-dir",
                                    "/tmp/d",
                                    "--frames",
                                    "120",
                                    "--seed",
                                    "18446744073709551615",
                                    "--input",
                                    script,
                                    "--screenshot",
                                    "119:out.png",
                                    "--screenshot=5:a:b.png",
                                    "--first-scene",
                                    "stage",
                                    "--server=http://127.0.0.1:9",
                                    "--stats",
                                    "--renderer",
                                    "software"},
                                   options, error))
      << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.windowWidth, 720);
  EXPECT_EQ(options.windowHeight, 1280);
  EXPECT_EQ(options.dataDir, "/tmp/d");
  EXPECT_EQ(options.frames, 120);
  EXPECT_TRUE(options.hasSeed);
  EXPECT_EQ(options.seed, UINT64_MAX);
  EXPECT_EQ(options.inputFile, script);
  EXPECT_EQ(options.inputEvents.size(), 2u);
  ASSERT_EQ(options.screenshots.size(), 2u);
  // A repeated --screenshot adds to the list in the order given. The value is split at its first
  // colon, so "5:a:b.png" keeps "a:b.png" whole as the file name.
  EXPECT_EQ(options.screenshots[0].frame, 119u);
  EXPECT_EQ(options.screenshots[0].file, "out.png");
  EXPECT_EQ(options.screenshots[1].file, "a:b.png");
  EXPECT_EQ(options.firstScene, "stage");
  EXPECT_EQ(options.serverUrl, "http://127.0.0.1:9");
  EXPECT_TRUE(options.stats);
  EXPECT_EQ(options.renderer, eng::RendererChoice::Software);

  // No words at all is a valid command line, and each default checked here must read as "not asked
  // for".
  LaunchOptions defaults;
  ASSERT_TRUE(LaunchOptions::parse({}, defaults, error));
  EXPECT_FALSE(defaults.headless);
  EXPECT_FALSE(defaults.hasWindowSize());
  EXPECT_FALSE(defaults.hasFrameLimit());
  EXPECT_FALSE(defaults.hasSeed);
  EXPECT_FALSE(defaults.stats);
  EXPECT_EQ(defaults.renderer, eng::RendererChoice::Auto);
  EXPECT_TRUE(defaults.firstScene.empty());
}

TEST(LaunchOptions, RejectsUnknownOptionsAndBadValuesWithClearMessages) {
  struct Case {
    std::vector<std::string> args;
    const char* inMessage;
  };
  // Some values are refused for their size or form: "0x100" is a window of width 0, the long seed
  // is beyond 2^64 - 1, and the seed "0x10" is not plain decimal. "--window" and "--renderer" also
  // stand last, with no word left to take.
  const Case cases[] = {
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"stage"}, "unknown option"},
      {{"--window", "640"}, "--window"},
      {{"--window", "0x100"}, "--window"},
      {{"--window", "640x-1"}, "--window"},
      {{"--window"}, "needs a value"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "-5"}, "--frames"},
      {{"--seed", "99999999999999999999999"}, "--seed"},
      {{"--seed", "0x10"}, "--seed"},
      {{"--screenshot", "119"}, "--screenshot"},
      {{"--screenshot", "x:out.png"}, "--screenshot"},
      {{"--screenshot", "5:"}, "--screenshot"},
      {{"--first-scene", "../stage"}, "--first-scene"},
      {{"--server", "ftp://host"}, "--server"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--input", "/nonexistent/script.txt"}, "cannot read"},
      {{"--headless=yes"}, "takes no value"},
      {{"--stats=1"}, "takes no value"},
      {{"--renderer", "vulkan"}, "--renderer"},
      {{"--renderer"}, "--renderer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    LaunchOptions options;
    std::string error;
    EXPECT_FALSE(LaunchOptions::parse(c.args, options, error));
    EXPECT_NE(error.find(c.inMessage), std::string::npos) << error;
  }
}

TEST(LaunchOptions, CommandLineExitCodes) {
  // The words are taken by value, so the writable pointers put in argv stay valid for the whole
  // call.
  auto run = [](std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    LaunchOptions options;
    // Both streams are captured before the call and collected after it, so usage errors and help
    // text can be told apart by where they went.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    int code = LaunchOptions::parseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();
    return std::make_tuple(code, out, err);
  };
  // The first word is the program name and is not parsed as an option. A wrong option gives 2,
  // help gives 0, and a good command line gives -1, which cannot be mistaken for either.
  auto [bad, badOut, badErr] = run({"halvoreen", "--bogus"});
  EXPECT_EQ(bad, 2);
  EXPECT_NE(badErr.find("unknown option"), std::string::npos);
  auto [help, helpOut, helpErr] = run({"halvoreen", "--help"});
  EXPECT_EQ(help, 0);
  EXPECT_NE(helpOut.find("--screenshot FRAME:FILE"), std::string::npos);
  auto [ok, okOut, okErr] = run({"halvoreen", "--headless", "--frames", "3"});
  EXPECT_EQ(ok, -1);
  EXPECT_TRUE(okErr.empty());
}

TEST(InputScript, ReadsTouchesAndBackKeyInFrameOrder) {
  // The lines are out of order on purpose: frame 30 comes first and must end up last. A comment, a
  // blank line, a CRLF ending and stray spaces must not matter.
  const std::string text =
      "# a drag and the back key\n"
      "\n"
      "30 up 2 5 6\r\n"
      "10 down 2 320 568\n"
      "  11   move 2 330.5 560  \n"
      "20 cancel 3 0 0\n"
      "25 key back\n";
  std::vector<InputEvent> events;
  std::string error;
  ASSERT_TRUE(eng::InputScript::parse(text, events, error)) << error;
  ASSERT_EQ(events.size(), 6u);
  using Kind = InputEvent::Kind;
  const Kind kinds[] = {Kind::TouchBegan, Kind::TouchMoved,  Kind::TouchCancelled,
                        Kind::KeyPressed, Kind::KeyReleased, Kind::TouchEnded};
  // Five script lines give six events: "25 key back" becomes a press and a release, both on frame
  // 25, with the press first.
  const uint64_t frames[] = {10, 11, 20, 25, 25, 30};
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, kinds[i]) << i;
    EXPECT_EQ(events[i].frame, frames[i]) << i;
  }
  EXPECT_EQ(events[1].id, 2);
  EXPECT_FLOAT_EQ(events[1].x, 330.5f);
  EXPECT_FLOAT_EQ(events[1].y, 560.0f);
  EXPECT_EQ(events[3].key, eng::KeyCode::Back);
}

TEST(InputScript, RejectsBadLinesNamingTheLine) {
  // "nan" and "1e9" can both be read as floating-point numbers, so they have to be turned down by
  // value and not by syntax.
  const char* cases[] = {
      "10 tap 1 2 3",    "x down 1 2 3", "-1 down 1 2 3",   "10 down 1 2", "10 down a 2 3",
      "10 down 1 2 3 4", "10 key home",  "10 down 1 nan 3", "10",          "10 move 1 2 1e9",
      "10 down -1 2 3",
  };
  for (const char* line : cases) {
    SCOPED_TRACE(line);
    std::vector<InputEvent> events;
    std::string error;
    EXPECT_FALSE(eng::InputScript::parse(std::string("1 down 0 0 0\n") + line, events, error));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
}

}  // namespace
