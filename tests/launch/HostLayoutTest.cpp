// The buttons and banners that lead to the phone's services (the app wall, the platform page,
// push notifications), screen by screen, under the host each setting installs: the desktop
// host leaves them all out, the phone's host (--host phone) shows every one of them.

#include <set>
#include <string>
#include <vector>

#include "engine/core/SpriteFrameCache.h"
#include "launch/HostSetup.h"
#include "native/CommonNative.h"
#include "native/DesktopHost.h"
#include "native/RecordingHost.h"
#include "scenes/MokujiScene.h"
#include "scenes/ResultFinScene.h"
#include "scenes/ResultGameOverScene.h"
#include "scenes/TitleScene.h"
#include "tests/play/PlayTestFixture.h"
#include "widgets/AlertSettingNode.h"

namespace {

using namespace engine;

// Every child that leads to one of those services, by name.
const char* const kServiceNodes[] = {"title_gamefeat",  "title_platform",  "banner_gamefeat",
                                     "result_gamefeat", "result_platform", "banner_platform",
                                     "setting_push"};

// Settings is no scene of its own here: show() reaches it by a tap on the title screen.
enum class Screen { Title, Settings, Contents, GameOver, Fin, Play };

// The names become part of the test names made below, where GoogleTest accepts only letters,
// digits and underscores.
const char* nameOf(Screen screen) {
  switch (screen) {
    case Screen::Title:
      return "title";
    case Screen::Settings:
      return "settings";
    case Screen::Contents:
      return "contents";
    case Screen::GameOver:
      return "gameover";
    case Screen::Fin:
      return "fin";
    case Screen::Play:
      return "play";
  }
  return "?";
}

struct LayoutCase {
  const char* host;
  Screen screen;
  std::set<std::string> present;
};

// GoogleTest finds this by argument-dependent lookup and prints a case as, say, "phone title".
void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.host << " " << nameOf(c.screen);
}

// Searches depth first, a node before its children, and returns the first match or null. With two
// nodes of one name only the earlier one is seen, even if it is hidden and the other shown.
Node* findNamed(Node* node, const std::string& name) {
  if (node->getName() == name) return node;
  for (const auto& child : node->getChildren()) {
    if (Node* found = findNamed(child.get(), name)) return found;
  }
  return nullptr;
}

// Present: on the stage and shown, with every node above it shown too.
bool isShown(Node* node) {
  // Climbs to the root, so a visible button under a hidden parent counts as not shown. A null node
  // would come out as shown, which is why the caller tests for null first.
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

class HostLayoutTest : public playtest::PlayTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    writeSimpleStory("start", 3, "home");
    writeFrameAtlas("logo_walk", 4);
    writeFrameAtlas("logo_org", 5);
    app.promotionsEnabled = true;
    // installHost picks the host from this setting, so it has to be made first.
    app.settings.host = GetParam().host;
    installHost(app, true);
  }

  // The host and the sprite frame cache are shared by the whole process; cleared here, neither
  // reaches the next test.
  void TearDown() override {
    PlayTest::TearDown();
    CommonNative::setHost(nullptr);
    SpriteFrameCache::instance().removeAll();
  }

  // The screen on stage, a second in (past every delayed service call).
  Node* show(Screen screen) {
    Scene* scene = nullptr;
    switch (screen) {
      case Screen::Title:
      case Screen::Settings:
        scene = TitleScene::createScene();
        break;
      case Screen::Contents:
        scene = MokujiScene::createScene();
        break;
      case Screen::GameOver:
        scene = ResultGameOverScene::createScene();
        break;
      case Screen::Fin:
        scene = ResultFinScene::createScene();
        break;
      case Screen::Play:
        app.currentSituation = Situation::Start;
        scene = PlayScene::createScene();
        break;
    }
    director()->runWithScene(scene);
    runner.advance(1.5);
    // The title scene is still the one returned, so its own buttons are looked for along with
    // setting_push. The tap comes 1.5 s in and the search 1.0 s later, 2.5 s in all.
    if (screen == Screen::Settings) {
      runner.tap({273, 131});  // the settings button
      runner.advance(1.0);
    }
    return scene;
  }
};

// The sets are compared whole, so a button too many fails just as a missing one does. On the
// phone's settings screen, for example, the title's three nodes must still be shown and
// setting_push makes a fourth.
TEST_P(HostLayoutTest, ShowsExactlyTheButtonsAndBannersOfTheServicesTheHostHas) {
  Node* screen = show(GetParam().screen);
  std::set<std::string> present;
  for (const char* name : kServiceNodes) {
    Node* node = findNamed(screen, name);
    if (node && isShown(node)) present.insert(name);
  }
  EXPECT_EQ(present, GetParam().present);
}

const std::set<std::string> kNone;

// Two hosts by six screens give twelve cases. Nothing derives the rows from the enum, so a new
// Screen value needs a row for each host.
INSTANTIATE_TEST_SUITE_P(
    BothHosts, HostLayoutTest,
    ::testing::Values(
        LayoutCase{"phone", Screen::Title, {"title_gamefeat", "title_platform", "banner_gamefeat"}},
        LayoutCase{"phone",
                   Screen::Settings,
                   {"title_gamefeat", "title_platform", "banner_gamefeat", "setting_push"}},
        LayoutCase{"phone", Screen::Contents, {"banner_gamefeat"}},
        LayoutCase{
            "phone", Screen::GameOver, {"result_gamefeat", "result_platform", "banner_gamefeat"}},
        LayoutCase{"phone", Screen::Fin, {"result_gamefeat", "result_platform", "banner_gamefeat"}},
        LayoutCase{"phone", Screen::Play, {"banner_platform"}},
        LayoutCase{"desktop", Screen::Title, kNone}, LayoutCase{"desktop", Screen::Settings, kNone},
        LayoutCase{"desktop", Screen::Contents, kNone},
        LayoutCase{"desktop", Screen::GameOver, kNone}, LayoutCase{"desktop", Screen::Fin, kNone},
        LayoutCase{"desktop", Screen::Play, kNone}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
      return std::string(info.param.host) + "_" + nameOf(info.param.screen);
    });

TEST(HostSetupTest, EachSettingInstallsItsHost) {
  GameApp app;
  for (const char* host : {"desktop", "phone"}) {
    SCOPED_TRACE(host);
    app.settings.host = host;
    installHost(app, true);
    const bool phone = std::string(host) == "phone";
    // A dynamic_cast to the wrong class gives null, so the two checks together pin down the class:
    // for "phone", RecordingHost is found and DesktopHost is not.
    EXPECT_EQ(dynamic_cast<RecordingHost*>(CommonNative::host()) != nullptr, phone);
    EXPECT_EQ(dynamic_cast<DesktopHost*>(CommonNative::host()) != nullptr, !phone);
    EXPECT_EQ(CommonNative::hostFeatures(), phone ? HostFeatures::all() : HostFeatures::none());
  }
  CommonNative::setHost(nullptr);
}

}  // namespace
