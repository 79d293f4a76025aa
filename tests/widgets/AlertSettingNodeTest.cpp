// The settings pop-up: its layout (with both switches on the phone, sound alone on a host
// without push notifications), switches that show the stored settings, and taps that store
// them at once (sound also sets both volumes) and show up again on the next opening.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Menu.h"
#include "native/CommonNative.h"
#include "native/Host.h"
#include "native/RecordingHost.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/AlertSettingNode.h"
#include "widgets/ComfortStyle.h"

namespace {

using namespace engine;
using widgets_testing::WidgetTest;

const Color3B kBlue(34, 164, 255);

class AlertSettingNodeTest : public WidgetTest {
 protected:
  // The phone's host, with every service; a case about another host changes its features.
  void SetUp() override {
    WidgetTest::SetUp();
    auto owned = std::make_unique<RecordingHost>();
    // The raw pointer is taken before the move, because owned is empty afterwards. CommonNative
    // holds the host from then on, and the tests use this pointer to change its features.
    host = owned.get();
    CommonNative::setHost(std::move(owned));
  }
  void TearDown() override {
    // The host is taken away before the base fixture is torn down, the reverse of the order in
    // SetUp. The host pointer must not be used after this.
    CommonNative::setHost(nullptr);
    WidgetTest::TearDown();
  }

  // Advances 0.5 seconds so that the appear animation is over and screen positions are final
  // before a test taps anything. Tests that just read the switches' state can call create()
  // directly.
  AlertSettingNode* openSettings() {
    AlertSettingNode* settings = AlertSettingNode::create();
    if (!settings) return nullptr;
    layer->addChild(settings, 99);
    settings->show();
    runner.advance(0.5);
    return settings;
  }

  // The switches are the only item of the menus added second and fourth after the panel.
  static MenuItemToggle* soundSwitch(AlertSettingNode* node) { return switchIn(node, 2); }
  // Valid only when the host offers push. Without it the pop-up has four children, and index 4
  // would be out of range.
  static MenuItemToggle* pushSwitch(AlertSettingNode* node) { return switchIn(node, 4); }
  // Depends on the order of the children: backdrop 0, panel 1, sound menu 2, its caption 3, push
  // menu 4, its caption 5. Gives null if the item found is not a toggle.
  static MenuItemToggle* switchIn(AlertSettingNode* node, size_t child) {
    return dynamic_cast<MenuItemToggle*>(node->getChildren()[child]->getChildren()[0].get());
  }
  // The path is panel, then the menu that is its first child, then that menu's first item.
  static MenuItem* okButton(AlertSettingNode* node) {
    return dynamic_cast<MenuItem*>(
        node->getChildren()[1]->getChildren()[0]->getChildren()[0].get());
  }

  static float effectsVolume() { return AudioEngine::getInstance()->getEffectsVolume(); }
  static float musicVolume() { return AudioEngine::getInstance()->getBackgroundMusicVolume(); }
  // A key that was not stored reads as true. An expected false therefore proves that the tap wrote
  // it, while an expected true can also mean that nothing was written.
  static bool stored(const char* key) {
    return UserDefault::getInstance()->getBoolForKey(key, true);
  }

  RecordingHost* host = nullptr;
};

TEST_F(AlertSettingNodeTest, PanelWithOkThenTwoCaptionedSwitches) {
  AlertSettingNode* settings = openSettings();
  ASSERT_NE(settings, nullptr);
  const auto& children = settings->getChildren();
  ASSERT_EQ(children.size(), 6u);
  EXPECT_EQ(children[0]->getTag(), 999);
  EXPECT_EQ(children[1]->getPosition(), Vec2(160, 284));

  MenuItem* ok = okButton(settings);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(children[1]->getChildren()[0]->getLocalZOrder(), 1);
  EXPECT_EQ(ok->getTag(), 0);
  EXPECT_EQ(ok->getPosition(), Vec2(140, 60));
  // The text is the button's last child, drawn after its pictures.
  auto* okText = dynamic_cast<Label*>(ok->getChildren().back().get());
  ASSERT_NE(okText, nullptr);
  EXPECT_EQ(okText->getString(), "OK");
  EXPECT_EQ(okText->getStyle().dimensions, Size(100, 40));

  struct Row {
    MenuItemToggle* toggle;
    size_t captionIndex;
    const char* caption;
    Vec2 centre;
  };
  // The switches stand 65 either side of the middle: 160 - 65 = 95 and 160 + 65 = 225. Their
  // captions sit 33 higher, at 304 + 33 = 337.
  const Row rows[] = {{soundSwitch(settings), 3, "音声", Vec2(95, 304)},
                      {pushSwitch(settings), 5, "通知", Vec2(225, 304)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    ASSERT_NE(row.toggle, nullptr);
    EXPECT_EQ(screenCentre(row.toggle), row.centre);
    auto* caption = dynamic_cast<Label*>(children[row.captionIndex].get());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), row.caption);
    EXPECT_EQ(caption->getPosition(), Vec2(row.centre.x, row.centre.y + 33));
    EXPECT_EQ(caption->getStyle().fontName, "Arial Rounded MT Bold");
    EXPECT_EQ(caption->getStyle().fontSize, 16.0f);
    EXPECT_EQ(caption->getStyle().dimensions, Size(60, 30));
    EXPECT_EQ(caption->getColor(), kBlue);
  }
}

TEST_F(AlertSettingNodeTest, SwitchesShowTheStoredSettings) {
  struct Row {
    bool sound, push;
    size_t soundState, pushState;
  };
  // State 0 means on and 1 means off, so sound off with push on gives 1 and 0. The mixed rows
  // would catch two switches reading each other's setting.
  const Row rows[] = {{true, true, 0, 0}, {false, true, 1, 0}, {true, false, 0, 1}};
  for (const Row& row : rows) {
    app.setSound(row.sound);
    app.setPush(row.push);
    // The pop-up is neither added to the layer nor shown: the switches must have the stored state
    // as soon as they are created.
    AlertSettingNode* settings = AlertSettingNode::create();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(soundSwitch(settings)->getSelectedIndex(), row.soundState) << row.sound;
    EXPECT_EQ(pushSwitch(settings)->getSelectedIndex(), row.pushState) << row.push;
  }
}

TEST_F(AlertSettingNodeTest, SoundOffMutesAtOnceIsStoredAndShowsOnTheNextOpening) {
  AlertSettingNode* settings = openSettings();
  // One tap must do three things before OK is pressed: set both volumes to 0, store the setting
  // and turn the switch to its off state. Push has to keep its value.
  runner.tap(screenCentre(soundSwitch(settings)));
  EXPECT_EQ(effectsVolume(), 0.0f);
  EXPECT_EQ(musicVolume(), 0.0f);
  EXPECT_FALSE(stored("sound"));
  EXPECT_TRUE(stored("push"));
  EXPECT_EQ(soundSwitch(settings)->getSelectedIndex(), 1u);

  runner.tap(screenCentre(okButton(settings)));
  // The click is requested even with the volume at 0. The list holds one entry although two taps
  // were made, so it comes from OK and not from the switch.
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"click.ogg"});
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  runner.stepFrames(1);

  // A new pop-up, because OK closed the first one. It can know the sound is off just from what was
  // stored, and tapping it again must bring both volumes back to 1.
  settings = openSettings();
  EXPECT_EQ(soundSwitch(settings)->getSelectedIndex(), 1u);
  EXPECT_EQ(pushSwitch(settings)->getSelectedIndex(), 0u);
  runner.tap(screenCentre(soundSwitch(settings)));
  EXPECT_EQ(effectsVolume(), 1.0f);
  EXPECT_EQ(musicVolume(), 1.0f);
  EXPECT_TRUE(stored("sound"));
}

TEST_F(AlertSettingNodeTest, PushSwitchStoresPushAndLeavesTheSoundAlone) {
  AlertSettingNode* settings = openSettings();
  runner.tap(screenCentre(pushSwitch(settings)));
  EXPECT_FALSE(stored("push"));
  EXPECT_TRUE(stored("sound"));
  EXPECT_EQ(effectsVolume(), 1.0f);
  EXPECT_EQ(pushSwitch(settings)->getSelectedIndex(), 1u);
  EXPECT_EQ(layer->getChildrenCount(), 1u) << "a switch does not close the pop-up";
}

TEST_F(AlertSettingNodeTest, WithoutPushOnTheHostSoundIsTheOnlySwitchInTheMiddle) {
  // One host has no features at all, the other lacks a single one. Both must give the same layout,
  // so the missing push decides it and not the host being bare.
  const HostFeatures withoutPush[] = {HostFeatures::none(), {true, true, true, false}};
  for (const HostFeatures& features : withoutPush) {
    host->setFeatures(features);
    AlertSettingNode* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    const auto& children = settings->getChildren();
    ASSERT_EQ(children.size(), 4u) << "backdrop, panel, the sound switch and its caption";
    // Checks by name as well as by count, so that a push switch sitting in one of the four
    // remaining children would be noticed.
    for (const auto& child : children) {
      for (const auto& item : child->getChildren())
        EXPECT_NE(item->getName(), AlertSettingNode::kPushSwitchName);
    }
    MenuItemToggle* sound = soundSwitch(settings);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getName(), AlertSettingNode::kSoundSwitchName);
    // Straight above the OK button, which sits in the middle of the panel.
    EXPECT_EQ(screenCentre(sound), Vec2(160, 304));
    EXPECT_EQ(screenCentre(okButton(settings)).x, 160.0f);
    auto* caption = dynamic_cast<Label*>(children[3].get());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "音声");
    EXPECT_EQ(caption->getPosition(), Vec2(160, 337));

    // Where the push switch would be, the backdrop takes the tap and nothing is stored.
    runner.tap(Vec2(225, 304));
    EXPECT_TRUE(stored("push"));
    runner.tap(screenCentre(sound));
    EXPECT_FALSE(stored("sound"));
    // The tap above turned the sound off. It is put back on for the next pass, where the tap would
    // otherwise turn it on and the check for false would fail.
    app.setSound(true);
    settings->dispose();
    runner.stepFrames(1);
  }
}

// ---- the second page: reading comfort ----

class AlertSettingComfortTest : public AlertSettingNodeTest {
 protected:
  void SetUp() override {
    AlertSettingNodeTest::SetUp();
    // Adds two pictures to the usual widget set. This happens before a test opens the pop-up,
    // since the pictures have to be known when its nodes are built.
    widgets_testing::PictureSizes pictures = widgets_testing::widgetPictures();
    pictures["select_btn_l.png"] = {80, 80};
    pictures["select_btn_r.png"] = {80, 80};
    usePictures(pictures);
  }
  // Searches depth first, starting with the node itself, and returns the first match or null.
  // Hidden nodes are found too, which the tests need to check switches on the page not being
  // shown.
  static Node* named(Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren()) {
      if (Node* found = named(child.get(), name)) return found;
    }
    return nullptr;
  }
  // Null both when no node has the name and when the node found is not a toggle.
  static MenuItemToggle* toggle(AlertSettingNode* settings, const char* name) {
    return dynamic_cast<MenuItemToggle*>(named(settings, name));
  }
  // The focus names the trace told from `since` on.
  std::vector<std::string> focusSince(size_t since) const {
    std::vector<std::string> names;
    for (size_t i = since; i < trace.events.size(); ++i) {
      if (trace.events[i].kind == "focus")
        names.push_back(trace.events[i].fields["name"].asString());
    }
    return names;
  }
};

TEST_F(AlertSettingComfortTest, TheArrowTurnsToTheComfortSwitchesWhichStoreAtOnce) {
  AlertSettingNode* settings = openSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->getPage(), 0);
  Node* next = named(settings, AlertSettingNode::kNextPageName);
  ASSERT_NE(next, nullptr);
  // The second page's switches exist from the start and are merely not shown, so turning the page
  // changes visibility and creates nothing the test has to wait for.
  EXPECT_FALSE(toggle(settings, AlertSettingNode::kLargeTextSwitchName)->isShownOnStage());
  runner.tap(screenCentre(next));
  EXPECT_EQ(settings->getPage(), 1);
  EXPECT_FALSE(soundSwitch(settings)->isShownOnStage());

  const struct {
    const char* name;
    const char* key;
  } rows[] = {
      {AlertSettingNode::kSelfVoicingSwitchName, "self_voicing"},
      {AlertSettingNode::kHighContrastSwitchName, "high_contrast"},
      {AlertSettingNode::kLargeTextSwitchName, "large_text"},
      {AlertSettingNode::kSkipReadSwitchName, "skip_read_stagings"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MenuItemToggle* item = toggle(settings, row.name);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isShownOnStage());
    EXPECT_EQ(item->getSelectedIndex(), 1u) << "off until the player turns it on";
    runner.tap(screenCentre(item));
    // The default here is false, so true can come only from the stored value.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(row.key, false));
    // The rows are in one array, so comparing addresses tells which have been tapped so far. After
    // the second row, self_voicing and high_contrast must be true and the other two still false,
    // which catches a switch that stores under another's key.
    for (const auto& other : rows)
      EXPECT_EQ(UserDefault::getInstance()->getBoolForKey(other.key, false), &other <= &row)
          << other.key;
  }
  runner.tap(screenCentre(named(settings, AlertSettingNode::kPreviousPageName)));
  EXPECT_EQ(settings->getPage(), 0);
  EXPECT_TRUE(soundSwitch(settings)->isShownOnStage());
  // Closed without pressing OK: the settings must survive, because the taps stored them at once.
  settings->dispose();
  runner.stepFrames(1);

  // Stored, so the next opening (and the next run, from the store) shows them on.
  settings = openSettings();
  // State 0 is on. The new pop-up opens on its first page, and the index can be read although
  // these switches are not on stage.
  for (const auto& row : rows)
    EXPECT_EQ(toggle(settings, row.name)->getSelectedIndex(), 0u) << row.name;
}

TEST_F(AlertSettingComfortTest, TheKeysReachEverySwitchOfBothPages) {
  AlertSettingNode* settings = openSettings();
  ASSERT_NE(settings, nullptr);
  FocusGroup* keys = settings->getFocusGroup();
  ASSERT_NE(keys, nullptr);
  // Gives an empty name when nothing has the focus, so walkTo goes on pressing Tab.
  auto focused = [keys] { return keys->getFocused() ? keys->getFocused()->name : ""; };
  std::set<std::string> reached;
  // Tab walks round the page; Return on the arrow turns it.
  auto walkTo = [&](const std::string& name) {
    // The limit of 12 presses ends the walk when the name is not among the stops. Each stop passed
    // is noted, not just the target; a name that already has the focus takes no press and is not
    // noted.
    for (int n = 0; n < 12 && focused() != name; ++n) {
      runner.pressKey(KeyEvent{Key::Tab});
      reached.insert(focused());
    }
    return focused() == name;
  };
  runner.pressKey(KeyEvent{Key::Tab});  // shows the focus, on OK
  EXPECT_EQ(focused(), AlertSettingNode::kOkName);
  ASSERT_TRUE(walkTo(AlertSettingNode::kPushSwitchName));
  ASSERT_TRUE(walkTo(AlertSettingNode::kNextPageName));
  // The focus is on the arrow here, so Return turns the page, and the next walk goes round the
  // second page's stops.
  runner.pressKey(KeyEvent{Key::Return});
  EXPECT_EQ(settings->getPage(), 1);
  ASSERT_TRUE(walkTo(AlertSettingNode::kHighContrastSwitchName));
  runner.pressKey(KeyEvent{Key::Return});
  EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("high_contrast", false));
  ASSERT_TRUE(walkTo(AlertSettingNode::kPreviousPageName));

  // The walks aimed at just two of these six switches. The other four must have been collected in
  // passing, which shows that Tab skips none of them.
  for (const char* name :
       {AlertSettingNode::kSoundSwitchName, AlertSettingNode::kPushSwitchName,
        AlertSettingNode::kSelfVoicingSwitchName, AlertSettingNode::kHighContrastSwitchName,
        AlertSettingNode::kLargeTextSwitchName, AlertSettingNode::kSkipReadSwitchName}) {
    EXPECT_EQ(reached.count(name), 1u) << name;
  }
}

TEST_F(AlertSettingComfortTest, HighContrastDrawsThePopUpsTextsDarkWithOutlinedButtons) {
  for (bool contrast : {false, true}) {
    SCOPED_TRACE(contrast);
    // Set before the pop-up opens, so the colours are checked on nodes built under the setting.
    // The plain case runs first and shows that blue text without an outline is the normal look.
    app.setComfort(Comfort::HighContrast, contrast);
    AlertSettingNode* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    auto* caption = dynamic_cast<Label*>(settings->getChildren()[3].get());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getColor(), contrast ? widget_style::kTextDark : kBlue);
    Label* okText = nullptr;
    // Looks for the label by type and not by position, because high contrast gives the button an
    // extra outline child.
    for (const auto& child : okButton(settings)->getChildren()) {
      if (auto* label = dynamic_cast<Label*>(child.get())) okText = label;
    }
    ASSERT_NE(okText, nullptr);
    EXPECT_EQ(okText->getColor(), contrast ? widget_style::kTextDark : kBlue);
    EXPECT_EQ(okButton(settings)->getChildByTag(comfort_style::kOutlineTag) != nullptr, contrast);
    // Clears the layer so that the second pass opens its pop-up on its own.
    settings->dispose();
    runner.stepFrames(1);
  }
}

}  // namespace
