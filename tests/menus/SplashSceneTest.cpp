/*
 * Follows the splash scene from its one request for the stage lists to the menu that replaces it.
 * Running the scene sends the request, answer() delivers a reply, and the next frame shows the
 * menu, whether the reply was good or bad. A good reply changes the selectable stages in GameData;
 * a failed one leaves them as they were.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "menus/MenuFixture.h"
#include "menus/MenuScene.h"
#include "menus/SplashScene.h"
#include "ranking/NetworkData.h"
#include "support/FakeHttpTransport.h"

namespace {

using SplashSceneTest = MenuFixture;

TEST_F(SplashSceneTest, WaitsForTheStageListsThenOpensTheMenuOnce) {
  // Must exist before the reply arrives, or the message checked below would be missed.
  eng::LogCapture log;
  runScene(SplashScene::createScene());
  SplashScene* splash = runningLayer<SplashScene>();
  ASSERT_NE(splash, nullptr);
  ASSERT_EQ(transport->getRequests().size(), 1u);
  EXPECT_EQ(transport->getRequests()[0].url, "http://ranking.test/app/halvoreen/data.json");

  // No minimum time and no time-out of its own: it waits as long as the request does.
  stepFrames(300);
  EXPECT_EQ(runningLayer<SplashScene>(), splash);
  EXPECT_EQ(menu(), nullptr);

  // The numbers under "play" become the selectable stages: 0 and 2 give STAGE_0 and STAGE_2.
  answer(true, 200, R"({"play":[0,2],"ranking":[1]})");
  stepFrames(1);
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(runningLayer<SplashScene>(), nullptr);
  EXPECT_TRUE(log.contains("ファイルDL終わり メニューに移動"));
  EXPECT_EQ(GameData::getInstance()->getSelectStage(),
            (std::vector<Util::STAGE>{Util::STAGE_0, Util::STAGE_2}));
  EXPECT_EQ(menu()->getCurrentLayer(), LAYER_TITLE);

  // A second switch would put a new MenuScene in place of this one, and a reloaded splash would
  // send another request.
  MenuScene* first = menu();
  stepFrames(30);
  EXPECT_EQ(menu(), first);
  EXPECT_EQ(transport->getRequests().size(), 1u);
}

TEST_F(SplashSceneTest, AFailedStageListStillLeadsToTheMenuWithTheListsUnchanged) {
  struct Case {
    const char* name;
    bool success;
    long status;
    const char* body;
  };
  // Each reply fails at a different step. The 404 carries a well-formed body, so only its status
  // can reject it; the last one parses, but "play" is a number where a list is expected.
  const Case cases[] = {
      {"no connection", false, 0, ""},
      {"status 404", true, 404, R"({"play":[1],"ranking":[1]})"},
      {"unreadable body", true, 200, "{play"},
      {"wrong shape", true, 200, R"({"play":3,"ranking":[]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No reply names stage 3, so finding it afterwards proves that nothing was written.
    GameData::getInstance()->setSelectStage({Util::STAGE_3});
    runScene(SplashScene::createScene());
    ASSERT_NE(runningLayer<SplashScene>(), nullptr);
    answer(c.success, c.status, c.body);
    stepFrames(1);
    EXPECT_NE(menu(), nullptr);
    EXPECT_EQ(GameData::getInstance()->getSelectStage(), std::vector<Util::STAGE>{Util::STAGE_3});
  }
}

TEST_F(SplashSceneTest, AReplyWithinTheFirstFrameShowsTheSplashForOneFrame) {
  transport->setResponder([](const eng::HttpRequest&) {
    eng::HttpResponse response;
    response.success = true;
    response.statusCode = 200;
    response.body = R"({"play":[0],"ranking":[0]})";
    return response;
  });
  // The reply is ready as soon as the request is made, yet the splash must still be the running
  // layer until a frame has passed.
  runScene(SplashScene::createScene());
  ASSERT_NE(runningLayer<SplashScene>(), nullptr);
  stepFrames(1);
  EXPECT_NE(menu(), nullptr);
}

TEST_F(SplashSceneTest, HasNoSideBannerAndIgnoresTheBackKey) {
  runScene(SplashScene::createScene());
  SplashScene* splash = runningLayer<SplashScene>();
  ASSERT_NE(splash, nullptr);
  // The white page and the splash picture, nothing else.
  ASSERT_EQ(splash->getChildrenCount(), 2u);
  EXPECT_EQ(pictureOf(dynamic_cast<eng::Sprite*>(splash->getChildren().at(1))), "splash.png");
  backKey();
  stepFrames(2);
  EXPECT_EQ(runningLayer<SplashScene>(), splash);
}

// The ranking client keeps the callback after the splash is gone; a late second reply must
// find nothing to write to.
TEST_F(SplashSceneTest, AStageListReplyAfterTheSplashHasGoneIsHarmless) {
  runScene(SplashScene::createScene());
  answer(true, 200, R"({"play":[0],"ranking":[0]})");
  stepFrames(2);
  ASSERT_NE(menu(), nullptr);
  eng::HttpResponse late;
  late.success = true;
  late.statusCode = 200;
  late.body = R"({"play":[1],"ranking":[0]})";
  // Hands the reply straight to the client's handler, because the splash's own request has already
  // been answered.
  NetworkData::getInstance()->visibleStageFinish(nullptr, late);
  stepFrames(2);
  EXPECT_NE(menu(), nullptr);
}

}  // namespace
