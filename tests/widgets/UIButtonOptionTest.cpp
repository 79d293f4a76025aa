// The labelled button: its layout, the click with its pulse before the action, the
// disabled state, the picture's opacity and the text colours.

#include <vector>

#include "engine/core/Menu.h"
#include "engine/core/Renderer.h"
#include "engine/core/Texture.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/UIButtonOption.h"

namespace {

using namespace engine;
using engine::testing::kFrame;
using widgets_testing::WidgetTest;

const Color3B kBlue(34, 164, 255);

// What reached the screen: the picture and the alpha of every textured quad.
class QuadRecorder : public Renderer {
 public:
  struct Quad {
    std::string texture;
    uint8_t alpha;
  };
  // Records the alpha of the first corner only. A quad without a texture is kept too, under an
  // empty name, so the number of quads covers everything drawn.
  void drawQuad(const Texture* texture, const Vertex (&corners)[4]) override {
    quads.push_back({texture ? texture->getName() : "", corners[0].color.a});
  }
  // Clipping is ignored: a quad that a clip would hide is still recorded.
  void pushClipRect(const Rect&) override {}
  void popClip() override {}
  std::vector<Quad> quads;
};

class UIButtonOptionTest : public WidgetTest {
 protected:
  // A button at (160, 100) on the scene that counts its actions and when they came.
  UIButtonOption* placeButton() {
    UIButtonOption* button = UIButtonOption::create("option_btn.png", [this](UIButtonOption* b) {
      senders.push_back(b);
      actionTimes.push_back(runner.now());
    });
    button->setPosition(kAt);
    layer->addChild(button);
    return button;
  }

  // Serves as the button's position and as the point to tap; the two agree because the picture is
  // centred on the button, as the first test checks.
  const Vec2 kAt{160, 100};
  // Filled together with actionTimes, so the same index in both belongs to one action.
  std::vector<UIButtonOption*> senders;
  std::vector<double> actionTimes;
};

TEST_F(UIButtonOptionTest, PictureMenuThenEmptyLabelInsetByTenOnEachSide) {
  UIButtonOption* button = placeButton();
  ASSERT_EQ(button->getChildrenCount(), 2u);
  auto* menu = dynamic_cast<Menu*>(button->getChildren()[0].get());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getLocalZOrder(), 1);
  EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
  ASSERT_EQ(menu->getChildrenCount(), 1u);
  EXPECT_EQ(menu->getChildren()[0].get(), button->getMenuItem());
  EXPECT_EQ(button->getMenuItem()->getPosition(), Vec2(0, 0));
  // The picture is 400 x 120 pixels, halved by the content scale of 2.
  EXPECT_EQ(button->getBtnSize(), Size(200, 60));

  Label* label = button->getLabel();
  EXPECT_EQ(button->getChildren()[1].get(), label);
  EXPECT_EQ(label->getLocalZOrder(), 1);
  EXPECT_EQ(label->getPosition(), Vec2(0, 0));
  EXPECT_EQ(label->getString(), "");
  EXPECT_EQ(label->getStyle().fontName, "Arial Bold");
  EXPECT_EQ(label->getStyle().fontSize, 12.0f);
  // 200 - 2 * 10 wide and 60 - 2 * 10 high.
  EXPECT_EQ(label->getStyle().dimensions, Size(180, 40));
  EXPECT_EQ(label->getStyle().horizontal, TextHAlignment::Center);
  EXPECT_EQ(label->getStyle().vertical, TextVAlignment::Center);
  button->setText("出门");
  EXPECT_EQ(label->getString(), "出门");
  // The picture is centred on the button.
  EXPECT_EQ(screenCentre(button->getMenuItem()), kAt);
}

TEST_F(UIButtonOptionTest, LabelColourIsBlueUnlessAskedOtherwise) {
  struct Row {
    const char* what;
    UIButtonOption* button;
    Color3B colour;
  };
  // The colour is set on creation, so these buttons need no place on the scene. The last row shows
  // that a value other than 0 and 1 gets white, not the default blue.
  const Row rows[] = {
      {"default", UIButtonOption::create("option_btn.png", nullptr), kBlue},
      {"0", UIButtonOption::create("option_btn.png", nullptr, LabelColor::Blue), kBlue},
      {"1", UIButtonOption::create("option_btn.png", nullptr, LabelColor::White), Color3B::white()},
      {"7", UIButtonOption::create("option_btn.png", nullptr, static_cast<LabelColor>(7)),
       Color3B::white()},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.button, nullptr) << row.what;
    EXPECT_EQ(row.button->getLabel()->getColor(), row.colour) << row.what;
  }
}

TEST_F(UIButtonOptionTest, TapClicksAtOncePulsesAndActsAFifthOfASecondLater) {
  UIButtonOption* button = placeButton();
  runner.stepFrames(1);
  // Read before the tap, so the delay measured below starts at the press.
  const double tapped = runner.now();
  runner.tap(kAt);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"click.ogg"});
  EXPECT_TRUE(actionTimes.empty());

  runner.advance(0.05);
  // Half-way through the 0.1 s pulse, where the scale peaks at 1.2. The tolerance allows for
  // frames that do not fall exactly on the peak.
  EXPECT_NEAR(button->getScaleX(), 1.2f, 0.02f);
  EXPECT_TRUE(actionTimes.empty());
  // The extra frame lets the pulse finish when the two steps of 0.05 s end just short of a frame
  // boundary.
  runner.advance(0.05 + kFrame);
  ASSERT_EQ(actionTimes.size(), 1u);
  // The action comes 0.1 s after the tap, give or take one frame, once the pulse is over.
  EXPECT_NEAR(actionTimes[0] - tapped, 0.1, kFrame);
  EXPECT_EQ(senders[0], button);
  // Compared exactly: a pulse that ended near 1 would leave the button slightly larger or smaller
  // after each tap.
  EXPECT_EQ(button->getScaleX(), 1.0f);
  EXPECT_EQ(button->getScaleY(), 1.0f);
  EXPECT_TRUE(button->isEnable()) << "the button does not disable itself";
}

TEST_F(UIButtonOptionTest, DisabledButtonLooksTheSameAndIgnoresTaps) {
  UIButtonOption* button = placeButton();
  button->setEnable(false);
  EXPECT_TRUE(button->getMenuItem()->getNormalImage()->isVisible());
  runner.stepFrames(1);
  runner.tap(kAt);
  // Well past the 0.1 s an action takes to come, so a delayed one would have shown up.
  runner.advance(0.5);
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_TRUE(actionTimes.empty());
  EXPECT_EQ(button->getNumberOfRunningActions(), 0u) << "no pulse";

  button->setEnable(true);
  runner.tap(kAt);
  runner.advance(0.2);
  // Exactly one: the tap made while the button was disabled was dropped, not saved for later.
  EXPECT_EQ(actionTimes.size(), 1u);
}

TEST_F(UIButtonOptionTest, AnActionMayTakeItsOwnButtonOffTheStage) {
  UIButtonOption* button =
      UIButtonOption::create("option_btn.png", [](UIButtonOption* b) { b->removeFromParent(); });
  button->setPosition(kAt);
  layer->addChild(button);
  runner.stepFrames(1);
  runner.tap(kAt);
  runner.advance(0.2);
  // Only the layer is read from here on, as the button may no longer exist after its removal.
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(UIButtonOptionTest, OpacityKeepsTheLowEightBitsOnThePictureOnly) {
  struct Row {
    int asked;
    uint8_t shown;
  };
  // 306 is 256 + 50, so 50 remains; 256 has no low bits set and gives 0; -1 has all of them set
  // and gives 255.
  const Row rows[] = {{306, 50}, {255, 255}, {256, 0}, {-1, 255}, {77, 77}};
  UIButtonOption* button = placeButton();
  for (const Row& row : rows) {
    button->setBtnOpacity(row.asked);
    EXPECT_EQ(button->getMenuItem()->getOpacity(), row.shown) << row.asked;
    EXPECT_EQ(button->getLabel()->getOpacity(), 255) << row.asked;
    EXPECT_EQ(button->getOpacity(), 255) << row.asked;
  }

  button->setBtnOpacity(306);
  QuadRecorder screen;
  // Drawn straight into the recorder, without a frame of the runner, so only this button's quads
  // are counted.
  button->visit(screen, VisitState{});
  // One quad is the picture alone: the label is still empty and draws nothing.
  ASSERT_EQ(screen.quads.size(), 1u);
  EXPECT_EQ(screen.quads[0].texture, "option_btn.png");
  EXPECT_EQ(screen.quads[0].alpha, 50);
}

}  // namespace
