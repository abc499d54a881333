// The game as the app's activity starts it: the Java host, headless, with a scripted player who
// goes from the title to the selection page and starts. Headless frames are not paced, so the
// run opens on the menu itself rather than waiting for the splash's request in wall-clock time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/SettingsStore.h"
#include "support/HostLaunchFixture.h"

#if defined(HV_HOST_JAR) && defined(HV_JAVA) && defined(HV_GAME_LIBRARY)

namespace {

class MenuLaunch : public HostLaunchFixture {
 protected:
  MenuLaunch() : HostLaunchFixture("hv_menu_launch", HV_JAVA, HV_GAME_LIBRARY, HV_HOST_JAR) {}
  int run(const std::string& options) {
    return runHost("--first-scene menu " + options, "-Xrs", 120);
  }
};

TEST_F(MenuLaunch, FromTheTitleToTheOpeningStoryOnceThenStraightToTheStage) {
  // Window pixels of the 640 x 1136 headless frame (y down): the free-play card at the bottom
  // of the title page, then, once the selection page has faded in, the start card.
  std::ofstream(dir / "player.txt") << "90 down 1 324 1120\n"
                                       "92 up 1 324 1120\n"
                                       "140 down 1 320 1090\n"
                                       "142 up 1 320 1090\n";
  const std::string options =
      "--frames 200 --input '" + (dir / "player.txt").string() + "' --screenshot 199:'";
  ASSERT_EQ(run(options + (dir / "first.png").string() + "'"), 0) << readFile(dir / "out.log");
  const std::string first = readFile(dir / "out.log");
  EXPECT_NE(first.find("setLayerAnimation 0 -> 3"), std::string::npos) << first;
  // The menu's four pages report their screens, the story plays and no stage has begun.
  std::string analytics = readFile(dir / "data" / "analytics.log");
  EXPECT_EQ(analytics,
            "InitGoogleAnalytics\nSendAppView\ttitle\nSendAppView\tranking\n"
            "SendAppView\tsetting\nSendAppView\tselect\n");
  {
    eng::SettingsStore save((dir / "data" / "settings.sqlite3").string());
    EXPECT_FALSE(save.getBool("s7900.txt_advShow", true));
  }
  EXPECT_GT(std::filesystem::file_size(dir / "first.png"), 1000u);

  // The opening story is spent: the same start now goes straight to stage 0.
  ASSERT_EQ(run(options + (dir / "second.png").string() + "'"), 0) << readFile(dir / "out.log");
  analytics = readFile(dir / "data" / "analytics.log");
  EXPECT_NE(analytics.find("SendAppView\tgame\nSendEvent\tstage0\tstart\teasy\n"),
            std::string::npos)
      << analytics;
}

}  // namespace

#endif
