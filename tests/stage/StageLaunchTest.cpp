// Plays the stored stage through the whole game, as the app's activity starts it: the Java host,
// headless, with the stage as first scene, a scripted drag and a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/SettingsStore.h"
#include "support/HostLaunchFixture.h"

#if defined(HV_HOST_JAR) && defined(HV_JAVA) && defined(HV_GAME_LIBRARY)

namespace {

class StageLaunch : public HostLaunchFixture {
 protected:
  StageLaunch() : HostLaunchFixture("hv_stage_launch", HV_JAVA, HV_GAME_LIBRARY, HV_HOST_JAR) {}
  int run(const std::string& options) { return runHost(options); }
};

TEST_F(StageLaunch, StoredStageOpensAndPlaysWithAScriptedDrag) {
  // Window pixels of the 640 x 1136 headless frame: a finger goes down over the play window,
  // drags up and to the right and lifts.
  std::ofstream(dir / "drag.txt") << "10 down 1 320 600\n"
                                     "20 move 1 400 500\n"
                                     "30 move 1 480 400\n"
                                     "40 up 1 480 400\n";
  const std::filesystem::path shot = dir / "stage.png";
  const int status = run("--first-scene stage --frames 90 --input '" + (dir / "drag.txt").string() +
                         "' --screenshot 89:'" + shot.string() + "'");
  ASSERT_EQ(status, 0) << readFile(dir / "out.log");
  EXPECT_TRUE(std::filesystem::exists(shot)) << readFile(dir / "out.log");
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);

  // The screen view comes before the two start events of stage 0 on easy with character 0.
  const std::string analytics = readFile(dir / "data" / "analytics.log");
  const std::string expected =
      "SendAppView\tgame\nSendEvent\tstage0\tstart\teasy\nSendEvent\tstage0\tcharacter\tnar\n";
  EXPECT_NE(analytics.find(expected), std::string::npos) << analytics;
  const std::string log = readFile(dir / "out.log");
  EXPECT_EQ(log.find("refused"), std::string::npos) << log;
}

// A save that picks stage 1 on hard with character 5: one start event, no character event.
TEST_F(StageLaunch, StoredChoicesDecideTheStartEvents) {
  {
    eng::SettingsStore save((dir / "data" / "settings.sqlite3").string());
    save.setInt("stage", 1);
    save.setInt("stage1_difficult", 2);
    save.setInt("player", 5);
    save.commitFrame();
  }
  const int status = run("--first-scene stage --frames 30");
  ASSERT_EQ(status, 0) << readFile(dir / "out.log");
  const std::string analytics = readFile(dir / "data" / "analytics.log");
  EXPECT_NE(analytics.find("SendAppView\tgame\nSendEvent\tstage1\tstart\thard\n"),
            std::string::npos)
      << analytics;
  EXPECT_EQ(analytics.find("character"), std::string::npos) << analytics;
}

}  // namespace

#endif
