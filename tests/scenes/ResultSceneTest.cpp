// The two result screens: their layout on both window heights, the message drawn from the
// clock, the fin congratulation, the services one second after entering and the overlay
// countdown, the order of tracking and service calls of every tap, navigation, and the
// hero's logo.

#include <ctime>

#include "engine/core/Menu.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/platform/store/UserDefault.h"
#include "engine/runtime/Transition.h"
#include "native/CommonNative.h"
#include "native/Host.h"
#include "native/RecordingHost.h"
#include "scenes/ResultFinScene.h"
#include "scenes/ResultGameOverScene.h"
#include "tests/play/PlayTestFixture.h"

namespace {

using namespace engine;
using engine::testing::kFrame;
// Times are compared to within half a frame, so being off by a whole frame fails.
constexpr double kSameFrame = kFrame / 2;
// The exact text the share buttons must pass to the services. It is written out here and not read
// from the scene, so a change of wording has to be made in both places.
constexpr const char* kShareText =
    "【Dorvale】。到底要怎样做才有未来？和平男一起开辟未来吧 #velmora";
constexpr const char* kShareUrl = "https://pathfork.example/share?tag=pathfork";

// Searches depth first, starting with the node itself, and returns the first match or null. A name
// used twice would therefore hide the later node.
Node* findNamed(Node* node, const std::string& name) {
  if (node->getName() == name) return node;
  for (const auto& child : node->getChildren()) {
    if (Node* found = findNamed(child.get(), name)) return found;
  }
  return nullptr;
}

class ResultSceneTest : public playtest::PlayTest {
 protected:
  // The builder makes real result screens for GameOver and Fin, and named empty scenes for the
  // rest, which is how the navigation test recognises its target. The logo atlases, five and four
  // frames, are written before any screen is built, because the logo's animation takes its frames
  // from them.
  void SetUp() override {
    PlayTest::SetUp();
    auto owned = std::make_unique<RecordingHost>();
    host = owned.get();
    CommonNative::setHost(std::move(owned));
    app.settings.apiBaseUrl = "https://api.example.test/";
    app.settings.shareLink = kShareUrl;
    app.setSceneBuilder([](SceneKind kind) -> Scene* {
      if (kind == SceneKind::GameOver) return ResultGameOverScene::createScene();
      if (kind == SceneKind::Fin) return ResultFinScene::createScene();
      Scene* other = Scene::create();
      other->setName(kind == SceneKind::Title  ? "TitleScene"
                     : kind == SceneKind::Play ? "PlayScene"
                                               : "OtherScene");
      return other;
    });
    writeFrameAtlas("logo_org", 5);
    writeFrameAtlas("logo_walk", 4);
  }

  // The host is removed last, so that the base teardown still finds it installed; the host pointer
  // is dead afterwards.
  void TearDown() override {
    PlayTest::TearDown();
    CommonNative::setHost(nullptr);
  }

  // A fresh engine (the fixture's content scale too) with a window of the given height.
  void restart(float height = 568) {
    // The reset has to come first, as the size and scale set below belong to the fresh director.
    director()->reset();
    director()->setDesignResolutionSize(320, height);
    director()->setContentScaleFactor(2.0f);
  }

  // Enters a result screen as its own scene (replacing the one on stage without a fade) and
  // returns its layer; the entry is at runner.now().
  AbstractResultScene* enter(SceneKind kind) {
    Scene* scene = kind == SceneKind::GameOver ? ResultGameOverScene::createScene()
                                               : ResultFinScene::createScene();
    // Has to be read before runWithScene, which itself puts a scene on stage. When one is already
    // running, the change takes effect on the next frame, so one frame is stepped before the layer
    // is handed out.
    const bool replacing = director()->getRunningScene() != nullptr;
    director()->runWithScene(scene);
    if (replacing) runner.stepFrames(1);
    // The layer must be the scene's first child; the cast is unchecked.
    return static_cast<AbstractResultScene*>(scene->getChildren().front().get());
  }

  // The host calls since a trace index, as "method(arg,arg)".
  std::vector<std::string> hostCallsSince(size_t index) const {
    std::vector<std::string> calls;
    // Other kinds of events, such as sounds and labels, share the trace and are skipped. The order
    // of the calls is kept, which the tests on tracking before services depend on.
    for (size_t i = index; i < trace.events.size(); ++i) {
      const auto& e = trace.events[i];
      if (e.kind != "host") continue;
      std::string call = e.fields["method"].asString() + "(";
      const ValueArray& args = e.fields["args"].asArray();
      for (size_t a = 0; a < args.size(); ++a) {
        if (a) call += ",";
        // Arguments that are not strings are printed as integers. An empty string prints as
        // nothing, so a call with two empty arguments at the end reads "name(x,,)".
        call += args[a].isString() ? args[a].asString() : std::to_string(args[a].asInt());
      }
      calls.push_back(call + ")");
    }
    return calls;
  }

  // Compares the full text including the arguments, so a call that takes none must be given with
  // its empty brackets.
  int countCalls(size_t since, const std::string& call) const {
    int count = 0;
    for (const auto& c : hostCallsSince(since))
      count += c == call;
    return count;
  }

  // Taps the node's own origin converted to world coordinates, so the helper works on either
  // window height. A button acts after its pulse of 0.1 s; without the wait the tests would look
  // for calls not yet made.
  void tapNode(Node* node) {
    runner.tap(node->convertToWorldSpace(Vec2()));
    runner.advance(0.1 + kFrame);  // the button's pulse
  }

  // Gives null when no node has the name, which the tests compare against. The name must belong to
  // a UIButtonOption, as the cast is unchecked.
  static UIButtonOption* button(Node* layer, const char* name) {
    return static_cast<UIButtonOption*>(findNamed(layer, name));
  }

  // Tells the banner from other menus by its z-order and returns null when the screen has none.
  static Menu* bannerMenu(Node* layer) {
    for (const auto& child : layer->getChildren()) {
      if (auto* menu = dynamic_cast<Menu*>(child.get())) {
        if (menu->getLocalZOrder() == AbstractResultScene::kBannerZ) return menu;
      }
    }
    return nullptr;
  }

  // Fetches the cached frame, so a test can compare it by pointer with the frame a sprite is
  // showing.
  static SpriteFrame* frame(const std::string& name) {
    return SpriteFrameCache::instance().getSpriteFrameByName(name);
  }

  RecordingHost* host = nullptr;
};

TEST_F(ResultSceneTest, ScreensLayOutTheirChildrenOnBothHeights) {
  struct Row {
    SceneKind kind;
    float height;
  };
  // dx and dy are offsets from the centre of the window. For result_gamefeat they give (80, 126)
  // at height 568 and (80, 82) at height 480.
  struct ButtonRow {
    const char* name;
    const char* text;
    float dx, dy;
  };
  const ButtonRow buttons[] = {
      {"result_facebook", "", -80, -12},
      {"result_twitter", "", 0, -12},
      {"result_line", "", 80, -12},
      {"result_title", "返回标题", -80, -98},
      {"result_retry", "重试", 80, -98},
      {"result_gamefeat", "讨厌二选一\n请点这里", -80, -158},
      {"result_platform", "和丸男交谈", 80, -158},
  };
  // Set before the screens are built, because the visibility of the two promotion buttons is
  // settled at that time.
  app.promotionsEnabled = true;
  for (const Row& row : {Row{SceneKind::GameOver, 568}, Row{SceneKind::GameOver, 480},
                         Row{SceneKind::Fin, 568}, Row{SceneKind::Fin, 480}}) {
    const bool fin = row.kind == SceneKind::Fin;
    SCOPED_TRACE(std::string(fin ? "fin " : "game over ") + std::to_string(int(row.height)));
    // The layout is worked out from the window size when a screen is created, so each row needs
    // its size in place first.
    restart(row.height);
    AbstractResultScene* scene = enter(row.kind);
    const float cx = 160, cy = row.height / 2;

    const auto& children = scene->getChildren();
    // Guards the two fixed indexes below. The order matters as well: the black layer comes first
    // so that it lies behind the rest.
    ASSERT_GE(children.size(), 2u);
    auto* black = dynamic_cast<ColorLayer*>(children[0].get());
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->getContentSize(), Size(320, row.height));
    EXPECT_EQ(black->getColor(), Color3B(0, 0, 0));
    auto* rule = dynamic_cast<ColorLayer*>(children[1].get());
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->getContentSize(), Size(200, 3));
    // Half of the rule's width of 200 is taken off the centre, 160 - 100 = 60, which leaves 60
    // units free on either side of the 320 wide window.
    EXPECT_EQ(rule->getPosition(), Vec2(cx - 100, cy + 128));
    EXPECT_EQ(rule->getColor(), Color3B(34, 164, 255));

    Label* message = scene->getMessageLabel();
    EXPECT_EQ(message->getStyle().fontName, "Arial Rounded MT Bold");
    EXPECT_EQ(message->getStyle().fontSize, 15.0f);
    EXPECT_EQ(message->getStyle().dimensions, Size(320, 100));
    EXPECT_EQ(message->getStyle().horizontal, TextHAlignment::Center);
    EXPECT_EQ(message->getStyle().vertical, TextVAlignment::Center);
    EXPECT_EQ(message->getColor(), Color3B(34, 164, 255));
    EXPECT_EQ(message->getPosition(), Vec2(cx, cy + 80));

    for (const ButtonRow& expected : buttons) {
      SCOPED_TRACE(expected.name);
      UIButtonOption* b = button(scene, expected.name);
      ASSERT_NE(b, nullptr);
      const bool retry = std::string(expected.name) == "result_retry";
      const bool title = std::string(expected.name) == "result_title";
      EXPECT_EQ(b->getLabel()->getString(), expected.text);
      // The fin screen has no use for a retry: that button still exists but is hidden, and the
      // title button moves from the left column to the centre. The other buttons keep the same
      // places on both screens.
      EXPECT_EQ(b->getPosition(), Vec2(fin && title ? cx : cx + expected.dx, cy + expected.dy));
      EXPECT_EQ(b->isVisible(), !(fin && retry));
    }
    Menu* banner = bannerMenu(scene);
    // A window of 480 has no banner; the comparison is strict, so 480 itself counts as the small
    // size.
    EXPECT_EQ(banner != nullptr, row.height > 480);
    if (banner) {
      ASSERT_EQ(banner->getChildrenCount(), 1u);
      EXPECT_EQ(banner->getChildren()[0]->getPosition(), Vec2(160, 25));
    }
  }
}

TEST_F(ResultSceneTest, GameOverMessageIsDrawnAfreshFromTheClockInSeconds) {
  // The number drawn picks a message by its remainder modulo 6. The loop below goes to 11 to cover
  // the wrap: 7, for example, gives the second message again.
  const char* expected[] = {
      "GAME OVER\n一瞬间的疏忽死亡了\n \n请再挑战一次吧",
      "GAME OVER\n人生大起大落！\n \n请再挑战一次吧",
      "GAME OVER\n人生就要百折不挠\n \n请再挑战一次吧",
      "GAME OVER\n尝试才能找到最好的人生\n \n请再挑战一次吧",
      "GAME OVER\n明天会更好！\n \n请再挑战一次吧",
      "GAME OVER\n人生会发生什么谁也不知道啊...\n \n请再挑战一次吧",
  };
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(ResultGameOverScene::messageFor(i), expected[i % 6]) << i;

  // Two screens built within one second; a pair that straddles a second is built again.
  std::time_t second = 0;
  std::string first, again;
  for (int attempt = 0; attempt < 5; ++attempt) {
    second = std::time(nullptr);
    first = enter(SceneKind::GameOver)->getMessageLabel()->getString();
    again = enter(SceneKind::GameOver)->getMessageLabel()->getString();
    // Both screens are known to fall within one second only if the clock still shows the second
    // read before them. Otherwise the pair is built again, five times at most.
    if (std::time(nullptr) == second) break;
  }
  // Repeats the draw of the screen: seed with the time in seconds and take the first number. The
  // seeding happens for each screen, so the second one within the same second shows the same
  // message; a generator seeded just once would have moved on.
  srand48(static_cast<long>(second));
  EXPECT_EQ(first, ResultGameOverScene::messageFor(lrand48()));
  EXPECT_EQ(again, first);
  const auto labels = trace.ofKind("label");
  // back() on an empty list is undefined, so the test stops here if no label was reported.
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.back().fields["scene"].asString(), "ResultGameOverScene");
  EXPECT_EQ(labels.back().fields["name"].asString(), "result_message");
  EXPECT_EQ(labels.back().fields["text"].asString(), first);
}

// Cleared endings add up from row to row and are not taken back, so the rows must stay in rising
// order. Seven is the edge case: one ending short still gives the ordinary message.
TEST_F(ResultSceneTest, FinMessageCongratulatesOnlyOnceAllEightAreCleared) {
  const std::string more = "去SNS查看\n完成率怎么样？\n \n说不定还有没看到的结局...";
  const std::string all = "恭喜你完成了游戏\n \n要去SNS查看\n游戏完成率吗？";
  struct Row {
    int cleared;  // endings 0 .. cleared-1
    std::string message;
  };
  for (const Row& row : {Row{0, more}, Row{7, more}, Row{8, all}}) {
    SCOPED_TRACE(row.cleared);
    for (int i = 0; i < row.cleared; ++i)
      app.setClearedEnding(static_cast<Ending>(i));
    EXPECT_EQ(enter(SceneKind::Fin)->getMessageLabel()->getString(), row.message);
  }
}

TEST_F(ResultSceneTest, OverlayIconAndReviewComeOnceOneSecondAfterEntering) {
  // Must be set before entering, as the name of the ending goes into the tracking calls made on
  // entry.
  app.currentEnding = Ending::Robot;
  const size_t before = trace.events.size();
  const double entered = runner.now();
  enter(SceneKind::Fin);
  EXPECT_EQ(hostCallsSince(before),
            (std::vector<std::string>{"trackView(fin_imp_robot)",
                                      "trackMbgad(fin_imp,situation,robot)"}));
  // A new mark after the tracking calls of the entry, so that the wait below ends at the first
  // service call and not at once.
  const size_t tracked = trace.events.size();
  ASSERT_TRUE(runner.advanceUntil([&] { return !hostCallsSince(tracked).empty(); }, 3));
  EXPECT_NEAR(runner.now() - entered, 1.0, kSameFrame);
  // Ten more seconds show that the services are called one time per entry and not repeated.
  runner.advance(10);
  EXPECT_EQ(hostCallsSince(tracked),
            (std::vector<std::string>{"showOverlayAd()", "showAdIconBanner()", "showReview()"}));
}

// Every third game over shows the overlay. The fin screens show it each time and leave the
// countdown alone: after the fourth game over, which is the first of a new round, two fin screens
// pass, and the next game overs are the second and the third.
TEST_F(ResultSceneTest, GameOverOverlayFollowsTheCountdownFinShowsItEveryTime) {
  struct Row {
    SceneKind kind;
    bool overlay;
  };
  const Row entries[] = {{SceneKind::GameOver, false}, {SceneKind::GameOver, false},
                         {SceneKind::GameOver, true},  {SceneKind::GameOver, false},
                         {SceneKind::Fin, true},       {SceneKind::Fin, true},
                         {SceneKind::GameOver, false}, {SceneKind::GameOver, true}};
  int entry = 0;
  for (const Row& row : entries) {
    SCOPED_TRACE(entry++);
    const size_t before = trace.events.size();
    enter(row.kind);
    // Waits past the 1.0 s at which the services are called, so a missing overlay is really
    // missing and not just late.
    runner.advance(1.5);
    EXPECT_EQ(countCalls(before, "showOverlayAd()"), row.overlay ? 1 : 0);
    EXPECT_EQ(countCalls(before, "showAdIconBanner()"), 1);
    EXPECT_EQ(countCalls(before, "showReview()"), 1);
    if (row.kind == SceneKind::GameOver) {
      for (const auto& call : hostCallsSince(before))
        EXPECT_NE(call.rfind("trackView(", 0), 0u) << "the play scene tracked the game over";
    }
  }
}

TEST_F(ResultSceneTest, EveryShareAndPromotionTapTracksFirstThenCallsTheService) {
  struct Row {
    SceneKind kind;
    const char* button;
    std::vector<std::string> calls;
  };
  // The shared prefix ends with a comma because the picture's file name follows it. Line takes no
  // picture, so its call is written out in full.
  const std::string text = kShareText, url = kShareUrl;
  const std::string shared = "(" + text + "," + url + ",";
  const std::vector<Row> rows = {
      {SceneKind::GameOver,
       "result_twitter",
       {"trackEvent(gameover,twitter,twitter,1)", "trackMbgad(gameover_twitter,,)",
        "postTwitterWithImage" + shared + "sns_gameover.png)"}},
      {SceneKind::GameOver,
       "result_facebook",
       {"trackEvent(gameover,facebook,facebook,1)", "trackMbgad(gameover_facebook,,)",
        "postFacebookWithImage" + shared + "sns_gameover.png)"}},
      {SceneKind::GameOver,
       "result_line",
       {"trackEvent(gameover,line,line,1)", "trackMbgad(gameover_line,,)",
        "postLine(" + text + "," + url + ")"}},
      {SceneKind::GameOver,
       "result_gamefeat",
       {"trackEvent(gameover,gamefeat,gamefeat,1)", "trackMbgad(gameover_gamefeat,,)",
        "showGameFeat()"}},
      {SceneKind::GameOver,
       "result_platform",
       {"trackEvent(gameover,platform,platform,1)", "trackMbgad(gameover_platform,,)",
        "showPlatform()"}},
      // The picture of the ending just reached (3), not of the one cleared first (0).
      {SceneKind::Fin,
       "result_twitter",
       {"trackEvent(fin,twitter,twitter,1)", "trackMbgad(fin_twitter,,)",
        "postTwitterWithImage" + shared + "sns_ending_3.png)"}},
      {SceneKind::Fin,
       "result_facebook",
       {"trackEvent(fin,facebook,facebook,1)", "trackMbgad(fin_facebook,,)",
        "postFacebookWithImage" + shared + "sns_ending_3.png)"}},
      {SceneKind::Fin,
       "result_line",
       {"trackEvent(fin,line,line,1)", "trackMbgad(fin_line,,)",
        "postLine(" + text + "," + url + ")"}},
      {SceneKind::Fin,
       "result_gamefeat",
       {"trackEvent(fin,gamefeat,gamefeat,1)", "trackMbgad(fin_gamefeat,,)", "showGameFeat()"}},
      {SceneKind::Fin,
       "result_platform",
       {"trackEvent(fin,platform,platform,1)", "trackMbgad(fin_platform,,)", "showPlatform()"}},
  };
  app.promotionsEnabled = true;
  // Two different endings are used on purpose: if the scene took the picture from the cleared
  // endings instead of the current one, the file name would end in 0 and the fin rows would fail.
  app.setClearedEnding(Ending::Soccer);
  app.currentEnding = Ending::Robot;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.kind == SceneKind::Fin ? "fin " : "game over ") + row.button);
    AbstractResultScene* scene = enter(row.kind);
    runner.advance(1.5);  // past the services
    const size_t before = trace.events.size();
    tapNode(button(scene, row.button));
    // The comparison covers the whole list, so an extra call or a service called before its
    // tracking fails too.
    EXPECT_EQ(hostCallsSince(before), row.calls);
    EXPECT_EQ(director()->getRunningScene()->getChildren().front().get(), scene)
        << "a share or promotion leaves the screen in place";
  }
}

// The links are an empty one, a loopback address, a private network address and a .local name. In
// each case the text is still posted and the link argument is empty, which shows as the bare comma
// before the closing bracket.
TEST_F(ResultSceneTest, ALinkThatIsNotPublicLeavesTheSharesWithTheirTextAlone) {
  const std::string text = kShareText;
  for (const char* link : {"", "http://127.0.0.1:8787/share?tag=pathfork", "https://10.0.0.8/",
                           "http://pathfork.local/"}) {
    SCOPED_TRACE(link);
    app.settings.shareLink = link;
    for (SceneKind kind : {SceneKind::GameOver, SceneKind::Fin}) {
      AbstractResultScene* scene = enter(kind);
      runner.advance(1.5);
      const size_t before = trace.events.size();
      tapNode(button(scene, "result_line"));
      const std::vector<std::string> calls = hostCallsSince(before);
      // The first two calls are the tracking ones; the post is the third, so the size has to be
      // certain before index 2 is read.
      ASSERT_EQ(calls.size(), 3u);
      EXPECT_EQ(calls[2], "postLine(" + text + ",)");
    }
  }
}

TEST_F(ResultSceneTest, AHostWithoutWallOrPlatformGetsNeitherButtonNorBanner) {
  // Set before the screens are built, since the buttons and the banner are then left out
  // altogether instead of being hidden. promotionsEnabled is on, so their absence can come from
  // the host's features alone.
  host->setFeatures(HostFeatures::none());
  app.promotionsEnabled = true;
  for (SceneKind kind : {SceneKind::GameOver, SceneKind::Fin}) {
    SCOPED_TRACE(kind == SceneKind::Fin ? "fin" : "game over");
    AbstractResultScene* scene = enter(kind);
    EXPECT_EQ(findNamed(scene, "result_gamefeat"), nullptr);
    EXPECT_EQ(findNamed(scene, "result_platform"), nullptr);
    EXPECT_EQ(bannerMenu(scene), nullptr);
    runner.advance(1.5);
    const size_t before = trace.events.size();
    // The places where the two buttons and the banner would be at height 568: x is 160 -/+ 80 and
    // y is 284 - 158 = 126, with the banner at (160, 25).
    for (const Vec2& point : {Vec2(80, 126), Vec2(240, 126), Vec2(160, 25)})
      runner.tap(point);
    runner.advance(0.2);
    EXPECT_TRUE(hostCallsSince(before).empty());
  }
  // The services one second in are asked for as ever.
  EXPECT_EQ(countCalls(0, "showAdIconBanner()"), 2);
  // Counted from the start of the trace, so the two screens of the loop give two calls.
  EXPECT_EQ(countCalls(0, "showReview()"), 2);
}

TEST_F(ResultSceneTest, PromotionsOffAtBuildingStayHiddenForTheScreensLife) {
  AbstractResultScene* scene = enter(SceneKind::GameOver);
  // Switched on after the screen was built. The buttons exist but must stay hidden, because the
  // setting is not looked at again.
  app.promotionsEnabled = true;
  runner.advance(3);
  for (const char* name : {"result_gamefeat", "result_platform"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(button(scene, name)->isVisible());
    // One matching event is enough: the button of that name, reported as not visible by this
    // scene. The |= keeps a match found earlier in the list.
    bool reported = false;
    for (const auto& e : trace.ofKind("button")) {
      reported |= e.fields["name"].asString() == name && !e.fields["visible"].asBool() &&
                  e.fields["scene"].asString() == "ResultGameOverScene";
    }
    EXPECT_TRUE(reported);
  }
}

TEST_F(ResultSceneTest, RetryReplaysTheCurrentSituationAndTitleGoesHome) {
  struct Row {
    const char* button;
    const char* next;
    std::vector<std::string> calls;
  };
  for (const Row& row : {Row{"result_retry", "PlayScene", {"hideAdIconBanner()"}},
                         Row{"result_title", "TitleScene", {}}}) {
    SCOPED_TRACE(row.button);
    // Clears away the scene and the unfinished fade left by the row before.
    restart();
    app.currentSituation = Situation::Shibuya;
    AbstractResultScene* scene = enter(SceneKind::GameOver);
    runner.advance(1.5);
    const size_t before = trace.events.size();
    tapNode(button(scene, row.button));
    // Retry takes down the icon banner before play starts again, whereas going to the title makes
    // no host call.
    EXPECT_EQ(hostCallsSince(before), row.calls);
    // tapNode waits little more than 0.1 s and the fade takes 0.5 s, so the transition is still
    // the running scene and the target has to be read from its incoming scene.
    auto* fade = dynamic_cast<TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getIncoming()->getName(), row.next);
    EXPECT_DOUBLE_EQ(fade->getDuration(), 0.5);
    EXPECT_EQ(app.currentSituation, Situation::Shibuya);
  }
}

TEST_F(ResultSceneTest, BannerPlaysTheClickTracksAndOpensTheWall) {
  for (SceneKind kind : {SceneKind::GameOver, SceneKind::Fin}) {
    AbstractResultScene* scene = enter(kind);
    runner.advance(1.5);
    const size_t before = trace.events.size();
    // No wait follows the tap: the banner is a menu item and acts at once, without the pulse of
    // the other buttons.
    runner.tap(Vec2(160, 25));
    EXPECT_EQ(hostCallsSince(before),
              (std::vector<std::string>{"trackEvent(banner,gamefeat,gamefeat,1)",
                                        "trackMbgad(banner_gamefeat,,)", "showGameFeat()"}));
    // Stops the test before the first element of an empty list is read.
    ASSERT_FALSE(eventsSince(before, "se").empty());
    EXPECT_EQ(eventsSince(before, "se")[0].fields["file"].asString(), "click.ogg");
    EXPECT_EQ(director()->getRunningScene()->getChildren().front().get(), scene);
  }
}

TEST_F(ResultSceneTest, GameOverLogoPlaysElevenFramesOnceAndStaysOnTheLast) {
  AbstractResultScene* scene = enter(SceneKind::GameOver);
  auto* logo = dynamic_cast<Sprite*>(findNamed(scene, "result_logo"));
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->getPosition(), Vec2(160, 284 + 160));
  // Frame i is on show from i x 0.125 s: seven beats of frame 0, then frames 1 to 4.
  struct Sample {
    double at;
    const char* frame;
  };
  double now = 0;
  // Frame 1 starts at 7 x 0.125 = 0.875 s, and frames 2, 3 and 4 at 1.0, 1.125 and 1.25 s. The
  // samples lie inside these spans and not on their borders, so rounding of the frame times cannot
  // change the result. The one at 4.0 s is long after the end at 1.375 s.
  for (const Sample& s : {Sample{0.0, "logo_org_0.png"}, Sample{0.85, "logo_org_0.png"},
                          Sample{0.95, "logo_org_1.png"}, Sample{1.07, "logo_org_2.png"},
                          Sample{1.19, "logo_org_3.png"}, Sample{1.32, "logo_org_4.png"},
                          Sample{4.0, "logo_org_4.png"}}) {
    // The samples are times since entry, while advance takes a step, so the time already passed is
    // subtracted.
    runner.advance(s.at - now);
    now = s.at;
    EXPECT_EQ(logo->getSpriteFrame(), frame(s.frame)) << "at " << s.at;
  }
  // The animation must have ended and been removed; a loop that happened to show the last frame
  // would still be counted here.
  EXPECT_EQ(logo->getNumberOfRunningActions(), 0u);
}

TEST_F(ResultSceneTest, FinLogoWalksForever) {
  AbstractResultScene* scene = enter(SceneKind::Fin);
  auto* logo = dynamic_cast<Sprite*>(findNamed(scene, "result_logo"));
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->getPosition(), Vec2(160, 284 + 160));
  // Four frames of 0.125 s make a cycle of 0.5 s. 20.06 / 0.125 is about 160.5, and step 160 is a
  // multiple of 4, so frame 0 is showing, about halfway through its time. The further steps lead
  // to 161 and 163, which are frames 1 and 3.
  runner.advance(20.06);  // 160 rounds of 0.125 s, and a bit
  EXPECT_EQ(logo->getSpriteFrame(), frame("logo_walk_0.png"));
  runner.advance(0.125);
  EXPECT_EQ(logo->getSpriteFrame(), frame("logo_walk_1.png"));
  runner.advance(0.25);
  EXPECT_EQ(logo->getSpriteFrame(), frame("logo_walk_3.png"));
}

}  // namespace
