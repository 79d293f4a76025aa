// The message pop-up and the base under it: layout with one and two buttons, the button
// tags reaching the delegate, the pop-up closing itself, the backdrop holding every tap,
// and the appear animation.

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/AlertNode.h"
#include "widgets/UIButtonOption.h"

namespace {

using namespace engine;
using engine::testing::kFrame;
using widgets_testing::WidgetTest;

const Color3B kBlue(34, 164, 255);
// Half of the 320 x 568 screen.
const Vec2 kScreenCentre(160, 284);

class RecordingDelegate : public AlertNodeDelegate {
 public:
  void onAlertClick(int alertTag, int buttonTag) override {
    clicks.emplace_back(alertTag, buttonTag);
  }
  std::vector<std::pair<int, int>> clicks;
};

// Tells when the appear animation reported its end.
class ProbeAlert : public AlertNode {
 public:
  void didShow() override { shownAt.push_back(Trace::time()); }
  // A list and not a flag, so a second report would show up as a second entry.
  std::vector<double> shownAt;
};

class AlertNodeTest : public WidgetTest {
 protected:
  // A null secondText asks for the one-button layout. The result is a plain pointer kept alive by
  // the layer, so a test that looks at the pop-up after it closes must hold a RefPtr of its own.
  AlertNode* openAlert(const char* secondText) {
    AlertNode* alert = AlertNode::create("要回到标题吗？", "是", secondText);
    if (!alert) return nullptr;
    alert->setDelegate(&delegate);
    layer->addChild(alert, 99);
    alert->show();
    return alert;
  }

  // Relies on the order of the pop-up's children: backdrop 0, panel 1, message 2.
  static Node* panelOf(AlertNode* alert) { return alert->getChildren()[1].get(); }
  // The menu is the panel's first child, and its items come in button order, so an index here
  // equals the button's tag. An item of another type would appear as null.
  static std::vector<MenuItem*> buttonsOf(AlertNode* alert) {
    std::vector<MenuItem*> items;
    for (const auto& child : panelOf(alert)->getChildren()[0]->getChildren())
      items.push_back(dynamic_cast<MenuItem*>(child.get()));
    return items;
  }

  RecordingDelegate delegate;
};

TEST_F(AlertNodeTest, OneButtonSitsInTheMiddleTwoStandSixtyEitherSide) {
  struct Row {
    const char* second;
    std::vector<const char*> texts;
    std::vector<float> xs;  // in the 280-wide panel
  };
  // The panel is 280 wide, so its middle is 140; two buttons stand at 140 - 60 = 80 and 140 + 60 =
  // 200.
  const Row rows[] = {{nullptr, {"是"}, {140}}, {"否", {"是", "否"}, {80, 200}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.second ? "two buttons" : "one button");
    AlertNode* alert = openAlert(row.second);
    ASSERT_NE(alert, nullptr);
    const auto& children = alert->getChildren();
    ASSERT_EQ(children.size(), 3u);

    auto* backdrop = dynamic_cast<Menu*>(children[0].get());
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getTag(), 999);
    EXPECT_EQ(backdrop->getPosition(), Vec2(0, 0));
    ASSERT_EQ(backdrop->getChildrenCount(), 1u);
    Node* blackout = backdrop->getChildren()[0].get();
    EXPECT_EQ(blackout->getTag(), 999);
    EXPECT_EQ(blackout->getPosition(), kScreenCentre);
    EXPECT_EQ(blackout->getContentSize(), Size(320, 568));

    auto* panel = dynamic_cast<Sprite*>(children[1].get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTexture()->getName(), "popup_bg.png");
    EXPECT_EQ(panel->getPosition(), kScreenCentre);

    auto* message = dynamic_cast<Label*>(children[2].get());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "要回到标题吗？");
    // 20 above the screen centre: 284 + 20 = 304.
    EXPECT_EQ(message->getPosition(), Vec2(160, 304));
    EXPECT_EQ(message->getStyle().fontName, "Arial Rounded MT Bold");
    EXPECT_EQ(message->getStyle().fontSize, 14.0f);
    EXPECT_EQ(message->getStyle().dimensions, Size(260, 0));
    EXPECT_EQ(message->getStyle().horizontal, TextHAlignment::Center);
    EXPECT_EQ(message->getColor(), kBlue);

    ASSERT_EQ(panel->getChildrenCount(), 1u);
    Node* menu = panel->getChildren()[0].get();
    EXPECT_NE(dynamic_cast<Menu*>(menu), nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 1);
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    const std::vector<MenuItem*> buttons = buttonsOf(alert);
    ASSERT_EQ(buttons.size(), row.xs.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(buttons[i]->getTag(), static_cast<int>(i));
      EXPECT_EQ(buttons[i]->getPosition(), Vec2(row.xs[i], 60));
      EXPECT_EQ(buttons[i]->getContentSize(), Size(100, 40));
      ASSERT_EQ(buttons[i]->getChildrenCount(), 3u) << "normal, pressed, text";
      auto* text = dynamic_cast<Label*>(buttons[i]->getChildren()[2].get());
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->getString(), row.texts[i]);
      EXPECT_EQ(text->getStyle().fontSize, 16.0f);
      EXPECT_EQ(text->getStyle().dimensions, Size(100, 40));
      // The middle of the 100 x 40 button.
      EXPECT_EQ(text->getPosition(), Vec2(50, 20));
      EXPECT_EQ(text->getColor(), kBlue);
    }
    // Takes this row's pop-up away before the next row opens its own.
    alert->dispose();
  }
}

TEST_F(AlertNodeTest, AButtonTellsTheDelegateBothTagsThenThePopupRemovesItself) {
  struct Row {
    std::optional<int> alertTag;
    size_t button;
    std::pair<int, int> told;
  };
  // With no tag set, the delegate is told Node::kInvalidTag as the alert tag. The second number is
  // the button's own tag, 0 or 1.
  const Row rows[] = {{std::nullopt, 0, {Node::kInvalidTag, 0}},
                      {std::nullopt, 1, {Node::kInvalidTag, 1}},
                      {42, 1, {42, 1}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    delegate.clicks.clear();
    audio->clearOperations();
    // The pop-up removes itself from the layer when a button is tapped. This reference keeps it
    // alive for the checks on its parent, children and delegate afterwards.
    RefPtr<AlertNode> alert = openAlert("否");
    if (row.alertTag) alert->setTag(*row.alertTag);
    // Lets the appear animation, which lasts 0.5 seconds, finish first, so the button is at full
    // size where the tap lands.
    runner.advance(0.5);
    runner.tap(screenCentre(buttonsOf(alert.get())[row.button]));

    EXPECT_EQ(delegate.clicks, (std::vector<std::pair<int, int>>{row.told}));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"click.ogg"});
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_EQ(alert->getChildrenCount(), 0u);
    EXPECT_EQ(alert->getDelegate(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    runner.stepFrames(1);
  }
}

TEST_F(AlertNodeTest, NothingBehindHearsATapWhileThePopupIsUp) {
  struct Row {
    const char* what;
    bool backdropPicture;
  };
  const Row rows[] = {{"with its picture", true}, {"without its picture", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto pictures = widgets_testing::widgetPictures();
    // Without this picture the backdrop must still hold taps, so the blocking may not depend on
    // the picture having loaded.
    if (!row.backdropPicture) pictures.erase("popup_bg_black.png");
    usePictures(pictures);
    // The button and listener of the previous row captured that row's counters by reference. Those
    // variables are gone by now, so both must be removed before another tap is sent.
    layer->removeAllChildren();
    layer->removeAllTouchListeners();
    delegate.clicks.clear();
    int sceneTaps = 0;
    int buttonActions = 0;
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&](const Touch&) {
      ++sceneTaps;
      return true;
    };
    layer->addTouchListener(listener);
    UIButtonOption* sceneButton =
        UIButtonOption::create("option_btn.png", [&](UIButtonOption*) { ++buttonActions; });
    sceneButton->setPosition(160, 100);
    layer->addChild(sceneButton);

    RefPtr<AlertNode> alert = openAlert("否");
    runner.advance(0.5);
    // The first point is the scene button, the next two are opposite corners, and the last two lie
    // on the middle line. The panel's left edge is at 160 - 140 = 20, so x = 160 is 140 in the
    // panel, in the gap between the buttons, which span 30 to 130 and 150 to 250.
    for (Vec2 at : {Vec2(160, 100), Vec2(1, 1), Vec2(319, 567), kScreenCentre, Vec2(160, 230)}) {
      runner.tap(at);
    }
    runner.advance(0.2);
    EXPECT_EQ(sceneTaps, 0);
    EXPECT_EQ(buttonActions, 0);
    EXPECT_TRUE(delegate.clicks.empty());

    // The second button closes the pop-up. Of the next two taps, one lands on the scene button and
    // one in the empty corner, so each counter must end at 1: the button keeps its tap from the
    // layer's listener.
    runner.tap(screenCentre(buttonsOf(alert.get())[1]));
    runner.tap(Vec2(160, 100));
    runner.tap(Vec2(1, 1));
    runner.advance(0.2);
    EXPECT_EQ(buttonActions, 1) << "the scene hears taps again once the pop-up is gone";
    EXPECT_EQ(sceneTaps, 1);
  }
}

TEST_F(AlertNodeTest, EverythingButTheBackdropGrowsWithOvershootThenDidShow) {
  ProbeAlert* alert = makeAutoreleased<ProbeAlert>("要回到标题吗？", "是", "否");
  ASSERT_NE(alert, nullptr);
  layer->addChild(alert, 99);
  runner.stepFrames(1);
  // Later times are measured from here, the clock reading just before show().
  const double shown = runner.now();
  alert->show();
  Node* backdrop = alert->getChildren()[0].get();
  Node* panel = alert->getChildren()[1].get();
  Node* message = alert->getChildren()[2].get();
  EXPECT_EQ(panel->getScaleX(), 0.001f);
  EXPECT_EQ(message->getScaleY(), 0.001f);

  struct Sample {
    double at;
    float scale;
  };
  std::vector<Sample> samples;
  // Samples once a frame and runs 0.1 seconds past the end of the animation, so a late second
  // didShow would be caught as well.
  while (runner.now() < shown + 0.6) {
    runner.stepFrames(1);
    samples.push_back({runner.now() - shown, panel->getScaleX()});
    EXPECT_EQ(backdrop->getScaleX(), 1.0f);
    EXPECT_EQ(backdrop->getScaleY(), 1.0f);
    EXPECT_EQ(message->getScaleX(), samples.back().scale) << "all grow together";
  }
  auto byScale = [](const Sample& a, const Sample& b) { return a.scale < b.scale; };
  const auto peak = std::max_element(samples.begin(), samples.end(), byScale);
  // The search starts at the peak, because the smallest scale of the whole run is near its start,
  // where the nodes grow from 0.001.
  const auto trough = std::min_element(peak, samples.end(), byScale);
  // The scale rises to 1.1 at 0.2 seconds, falls to 0.9 at 0.35 and settles at 1.0 at 0.5. Times
  // are allowed one frame of slack because the samples fall on frame steps.
  EXPECT_FLOAT_EQ(peak->scale, 1.1f);
  EXPECT_NEAR(peak->at, 0.2, kFrame);
  EXPECT_FLOAT_EQ(trough->scale, 0.9f);
  EXPECT_NEAR(trough->at, 0.35, kFrame);
  EXPECT_EQ(panel->getScaleX(), 1.0f);
  EXPECT_EQ(panel->getScaleY(), 1.0f);
  ASSERT_EQ(alert->shownAt.size(), 1u);
  EXPECT_NEAR(alert->shownAt[0] - shown, 0.5, kFrame);
}

}  // namespace
