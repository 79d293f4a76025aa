// Keyboard focus: which group hears a key, how the focus walks, what the keys press, and
// when the outline shows.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FocusGroup.h"
#include "engine/core/Renderer.h"
#include "engine/runtime/Transition.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

// The same event serves for a press and for its release. What tells them apart is the director
// method it is handed to, keyPressed or keyReleased.
KeyEvent press(Key key, bool shift = false) {
  KeyEvent event;
  event.key = key;
  event.shift = shift;
  return event;
}

KeyEvent repeatOf(Key key) {
  KeyEvent event = press(key);
  event.repeat = true;
  return event;
}

// A row of plain nodes standing for buttons, each press counted, in a group bound to the
// parent, as a screen binds its own.
struct Row {
  RefPtr<FocusGroup> group;
  std::vector<RefPtr<Node>> buttons;
  // Shared because each target's press call-back holds this pointer too: the counts stay valid
  // when the Row is returned or copied, and they last as long as any holder does.
  std::shared_ptr<std::vector<int>> presses;
};

// Buttons, targets and press counts all follow the order of names, so one index serves for all
// three.
Row addRow(Node* parent, const std::vector<std::string>& names,
           const std::vector<std::string>& preferred = {}) {
  Row row;
  row.group = FocusGroup::create();
  row.presses = std::make_shared<std::vector<int>>(names.size(), 0);
  for (size_t i = 0; i < names.size(); ++i) {
    Node* button = Node::create();
    // The buttons stand 80 apart on one line: x is 40, 120, 200 and so on, which makes the order
    // of names the order from left to right.
    button->setPosition(Vec2(40.0f + 80.0f * i, 100.0f));
    parent->addChild(button);
    row.buttons.push_back(button);
    FocusTarget target;
    target.name = names[i];
    target.node = button;
    // A 60 x 30 box centred on the node's origin, given outright because nothing here gives the
    // node a size. With 80 between centres, neighbouring areas keep a gap of 20.
    target.area = Rect(-30, -15, 60, 30);
    // The index is captured by value and the counts through a copy of the shared pointer. A
    // reference to the local row or to the loop variable would dangle once this function returns.
    target.press = [presses = row.presses, i] { ++(*presses)[i]; };
    row.group->addTarget(std::move(target));
  }
  row.group->setPreferredFocus(preferred);
  parent->setFocusGroup(row.group.get());
  return row;
}

class FocusGroupTest : public EngineTest {
 protected:
  // Reads the recorded trace and not one group's state, so changes in several groups appear in the
  // order they happened. An event whose name is null means that no focus shows any more.
  std::vector<std::string> focusTrail() const {
    std::vector<std::string> names;
    for (const auto& event : trace.ofKind("focus")) {
      const Value& name = event.fields["name"];
      names.push_back(name.isNull() ? "none" : name.asString());
    }
    return names;
  }
  // A whole tap with no frame stepped in between. The tests check results straight after it, so
  // they also rely on the director handling keys at once and not on the next frame.
  void key(Key k, bool shift = false) {
    director()->keyPressed(press(k, shift));
    director()->keyReleased(press(k, shift));
  }
};

TEST_F(FocusGroupTest, TheFirstKeyRevealsTheFocusAndTheNextOnesWalkOverWhatIsShown) {
  Layer* layer = startScene();
  Row row = addRow(layer, {"a", "b", "c", "d"}, {"b"});
  // With c hidden, the walk to the right goes b, d, a and round again.
  row.buttons[2]->setVisible(false);
  runner.stepFrames(1);
  EXPECT_FALSE(row.group->isFocusShown()) << "nothing shows before a key";

  struct Step {
    Key key;
    bool shift;
    const char* focused;
  };
  const Step steps[] = {
      {Key::Right, false, "b"},  // reveals the preferred one, does not move
      {Key::Right, false, "d"},  // skips the hidden one
      {Key::Right, false, "a"},  // wraps round
      {Key::Left, false, "d"},  {Key::Tab, false, "a"}, {Key::Tab, true, "d"},
  };
  // Each step starts from the focus the step before it left. Tab walks the same way as Right, and
  // Tab with shift the same way as Left.
  for (const Step& step : steps) {
    key(step.key, step.shift);
    ASSERT_NE(row.group->getFocused(), nullptr);
    EXPECT_EQ(row.group->getFocused()->name, step.focused) << keyName(step.key);
  }
  EXPECT_EQ(focusTrail(), (std::vector<std::string>{"b", "d", "a", "d", "a", "d"}));
  EXPECT_EQ(trace.ofKind("focus").back().fields["scene"].asString(), "TestScene");

  // The touch lands clear of the buttons: the area of the nearest, a, spans 10 to 70 across and 85
  // to 115 up in the layer's space. So it is the touch itself that hides the focus, not a press on
  // a control.
  director()->touchBegan(0, Vec2(5, 5));
  director()->touchEnded(0, Vec2(5, 5));
  EXPECT_FALSE(row.group->isFocusShown()) << "a touch hides the focus";
  EXPECT_EQ(focusTrail().back(), "none");
  // Had this key also moved the focus, it would have passed over the hidden c and stopped at b.
  key(Key::Left);
  EXPECT_EQ(row.group->getFocused()->name, "d") << "it comes back where it was";
}

TEST_F(FocusGroupTest, ReturnAndSpacePressTheFocusedControlBindingsComeFirst) {
  Layer* layer = startScene();
  Row row = addRow(layer, {"left", "right", "close"});
  int escapes = 0, others = 0, released = 0;
  row.group->bindKeyToTarget(Key::Num1, "left");
  row.group->bindKeyToTarget(Key::Escape, "close");
  // M has a call-back for each half of the tap. The counter escapes counts presses of M; Escape
  // itself is bound to the target close.
  row.group->bindKey(
      Key::M, [&] { ++escapes; }, [&] { ++released; });
  // Of the keys sent below, only Q has neither a binding nor a focus role, so a count of one shows
  // that handled keys do not arrive here as well.
  row.group->setOtherKeys([&](const KeyEvent&) { ++others; });
  runner.stepFrames(1);

  key(Key::Return);  // the first key presses too: a keyboard player gets the default
  key(Key::Right);
  key(Key::Space);
  key(Key::Num1);
  key(Key::Escape);
  director()->keyPressed(repeatOf(Key::Return));  // a held key does not press again
  key(Key::M);
  key(Key::Q);
  // The first target is pressed by Return and again by Num1, the second by Space after Right moved
  // the focus there, the third by Escape. The repeated Return adds nothing.
  EXPECT_EQ(*row.presses, (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(others, 1);

  row.buttons[2]->setVisible(false);
  key(Key::Escape);
  EXPECT_EQ((*row.presses)[2], 1) << "a hidden control is not pressed by its key";
}

TEST_F(FocusGroupTest, APopUpTakesTheKeysAndGivesThemBackWhenItGoes) {
  Layer* layer = startScene();
  Row scene = addRow(layer, {"start", "continue"});
  runner.stepFrames(1);
  // The first Right only reveals the focus on start; the second moves it to continue.
  key(Key::Right);
  key(Key::Right);
  ASSERT_EQ(scene.group->getFocused()->name, "continue");

  Node* popUp = Node::create();
  layer->addChild(popUp, 99);
  Row dialog = addRow(popUp, {"yes", "no"}, {"no"});
  runner.stepFrames(1);
  EXPECT_TRUE(dialog.group->isFocusShown()) << "the keyboard is in use: the pop-up shows it";
  EXPECT_FALSE(scene.group->isFocusShown()) << "only one focus shows";
  key(Key::Return);
  EXPECT_EQ(*dialog.presses, (std::vector<int>{0, 1}));
  EXPECT_EQ(*scene.presses, (std::vector<int>{0, 0}));

  // The release of a key pressed on the pop-up never reaches the scene, even after it went.
  int sceneReleases = 0;
  // Bound for the release only, with no call-back for the press, so the counter can rise only if
  // the scene's group hears the key come up.
  scene.group->bindKey(Key::Space, nullptr, [&] { ++sceneReleases; });
  director()->keyPressed(press(Key::Space));
  // The pop-up has to go between the press and the release: that leaves the scene's group as the
  // one in charge when the key comes up.
  popUp->removeFromParent();
  director()->keyReleased(press(Key::Space));
  EXPECT_EQ(sceneReleases, 0);
  EXPECT_TRUE(scene.group->isFocusShown());
  // The "none" is the scene's focus hiding as the pop-up takes over. When the pop-up goes, the
  // trail passes from no to continue with no "none" between them.
  EXPECT_EQ(focusTrail(),
            (std::vector<std::string>{"start", "continue", "none", "no", "continue"}));
}

TEST_F(FocusGroupTest, KeysAreIgnoredDuringAFade) {
  Layer* layer = startScene();
  Row row = addRow(layer, {"only"});
  runner.stepFrames(1);
  Scene* next = Scene::create();
  director()->replaceScene(TransitionFade::create(0.5, next));
  // One frame into a fade of half a second, the fade is still running when Return arrives. Outside
  // a fade, that first Return would have pressed the only button.
  runner.stepFrames(1);
  key(Key::Return);
  EXPECT_EQ((*row.presses)[0], 0);
}

TEST_F(FocusGroupTest, TheOutlineIsDrawnRoundTheFocusedControlOnlyWhileTheKeyboardIsUsed) {
  CountingRenderer renderer;
  director()->setRenderer(&renderer);
  Layer* layer = startScene();
  Row row = addRow(layer, {"a", "b"});
  runner.stepFrames(1);
  // The renderer's count keeps growing from frame to frame, so each check below takes the
  // difference from an earlier reading.
  const long plain = renderer.quads;
  EXPECT_EQ(plain, 0) << "the buttons here draw nothing themselves";

  key(Key::Tab);
  runner.stepFrames(1);
  const long outlined = renderer.quads - plain;
  EXPECT_EQ(outlined, 8) << "two rings of four strips";
  ASSERT_EQ(row.group->getFocused()->name, "a");

  key(Key::Tab);
  runner.stepFrames(1);
  // Drawing the outline at both the old and the new place would have added 16 in this frame.
  EXPECT_EQ(renderer.quads - plain - outlined, 8) << "moved, not doubled";

  director()->touchBegan(0, Vec2(5, 5));
  director()->touchEnded(0, Vec2(5, 5));
  const long before = renderer.quads;
  runner.stepFrames(1);
  EXPECT_EQ(renderer.quads, before) << "hidden again: the frame draws nothing";
}

}  // namespace
}  // namespace engine::testing
