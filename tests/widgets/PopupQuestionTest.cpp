// The version-up question in the game's own pop-up: what it shows and where, the answer each
// button gives (once), and a scene that changes under it.

#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/runtime/Transition.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/AlertNode.h"
#include "widgets/PopupQuestion.h"

namespace {

using namespace engine;
using widgets_testing::WidgetTest;

AlertRequest versionUp(bool withLink) {
  AlertRequest request;
  request.title = "pathfork";
  request.message = "请期待最新的版本升级。";
  request.closeButton = "关闭";
  if (withLink) {
    request.link = "https://example.com/pathfork";
    request.openButton = "更新";
  }
  return request;
}

class PopupQuestionTest : public WidgetTest {
 protected:
  // Every answer is appended, so comparing the whole vector checks both the value given and how
  // many times the callback ran.
  void ask(bool withLink) {
    askWithPopup(versionUp(withLink), [this](bool open) { answers.push_back(open); });
  }

  // The question on the running scene, or nullptr.
  static AlertNode* question() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // Looks at the scene's direct children only. A pop-up inside a layer, such as the one the
    // first test puts on its layer, is not taken for the question.
    for (const auto& child : scene->getChildren()) {
      if (auto* alert = dynamic_cast<AlertNode*>(child.get())) return alert;
    }
    return nullptr;
  }
  // Depends on the order of the alert's children: child 1 is the panel, and the panel's child 0
  // holds the buttons. The result keeps their order, so with a link index 0 is 更新 and index 1 is
  // 关闭; without one, index 0 is 关闭.
  static std::vector<MenuItem*> buttonsOf(AlertNode* alert) {
    std::vector<MenuItem*> items;
    Node* panel = alert->getChildren()[1].get();
    for (const auto& child : panel->getChildren()[0]->getChildren())
      items.push_back(dynamic_cast<MenuItem*>(child.get()));
    return items;
  }
  // A node of another type gives a marker text instead of a null dereference, so a changed child
  // order shows up as a readable mismatch.
  static std::string textOf(Node* node) {
    auto* label = dynamic_cast<Label*>(node);
    return label ? label->getString() : std::string("(not a label)");
  }

  // In order of arrival: true from the button that opens the link, false from closing.
  std::vector<bool> answers;
};

TEST_F(PopupQuestionTest, ShowsTheMessageAndItsButtonsOverEverythingAndHoldsTheKeys) {
  struct Row {
    bool withLink;
    std::vector<std::string> buttons;
  };
  const Row rows[] = {{true, {"更新", "关闭"}}, {false, {"关闭"}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.withLink ? "with a link" : "without a link");
    // The scene's own pop-up, and something it put high on itself.
    AlertNode* own = AlertNode::create("结束吗？", "是", "否");
    layer->addChild(own, 99);
    Director::getInstance()->getRunningScene()->addChild(Node::create(), 5000);

    ask(row.withLink);
    AlertNode* shown = question();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getParent(), Director::getInstance()->getRunningScene());
    EXPECT_EQ(shown->getParent()->getChildren().back().get(), shown) << "drawn last, on top";
    // The scene's own pop-up is up as well, so this shows that the keys go to the question and not
    // to the pop-up below it.
    EXPECT_EQ(Director::getInstance()->getInnermostFocusGroup(), shown->getFocusGroup());
    EXPECT_EQ(textOf(shown->getChildren()[2].get()), "请期待最新的版本升级。");
    std::vector<std::string> texts;
    // Collected in button order and compared as a whole, so a missing, extra or swapped button
    // fails.
    for (MenuItem* button : buttonsOf(shown))
      texts.push_back(textOf(button->getChildren()[2].get()));
    EXPECT_EQ(texts, row.buttons);
    EXPECT_TRUE(answers.empty());

    // question() returns the first alert it finds, so this one has to go before the next row asks.
    // The answers are cleared last, after the frames, so nothing this clean-up brings can upset
    // the next row's check for no answers.
    shown->dispose();
    own->removeFromParent();
    runner.stepFrames(2);
    answers.clear();
  }
}

TEST_F(PopupQuestionTest, EachButtonAnswersOnceAndTheQuestionGoes) {
  struct Row {
    const char* what;
    bool withLink;
    // Gets the alert as an argument because the table is built before any question exists.
    std::function<void(HeadlessRunner&, AlertNode*)> press;
    bool open;
  };
  auto tapButton = [](std::size_t index) {
    // The button is looked up at the press, when the alert has its place on the screen; only the
    // index is fixed in the table.
    return [index](HeadlessRunner& runner, AlertNode* alert) {
      runner.tap(screenCentre(buttonsOf(alert)[index]));
    };
  };
  auto keys = [](std::vector<KeyEvent> events) {
    // The events are copied into the returned function, as the parameter is gone by the time a row
    // presses.
    return [events](HeadlessRunner& runner, AlertNode*) {
      for (const KeyEvent& event : events) {
        runner.keyDown(event);
        runner.keyUp(event);
      }
    };
  };
  KeyEvent backTab{Key::Tab};
  backTab.shift = true;
  const Row rows[] = {
      {"tap 更新", true, tapButton(0), true},
      {"tap 关闭", true, tapButton(1), false},
      {"the only button, 关闭", false, tapButton(0), false},
      {"Escape", true, keys({KeyEvent{Key::Escape}}), false},
      {"Return on the focus it starts with", true, keys({KeyEvent{Key::Return}}), false},
      {"Shift+Tab (shows the focus), Shift+Tab to 更新, Return", true,
       keys({backTab, backTab, KeyEvent{Key::Return}}), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    answers.clear();
    ask(row.withLink);
    AlertNode* shown = question();
    ASSERT_NE(shown, nullptr);
    runner.advance(0.5);
    row.press(runner, shown);
    // A second answer would make the vector longer and fail here, even if it had the same value.
    EXPECT_EQ(answers, std::vector<bool>{row.open});
    EXPECT_EQ(question(), nullptr);
    // Nothing more comes: not from further presses where the buttons stood, nor from frames.
    runner.tap(Vec2(160, 264));
    runner.tap(Vec2(220, 264));
    runner.advance(0.5);
    EXPECT_EQ(answers, std::vector<bool>{row.open});
  }
}

TEST_F(PopupQuestionTest, ASceneReplacedBeforeTheAnswerAnswersCloseOnceInTheFrameAfter) {
  struct Row {
    const char* what;
    double fade;  // 0: replaced at once
  };
  for (const Row& row : {Row{"replaced", 0.0}, Row{"faded out", 0.5}}) {
    SCOPED_TRACE(row.what);
    answers.clear();
    ask(true);
    // Holds a reference of its own, so the node can still be asked about its parent and running
    // state after its scene has let go of it.
    RefPtr<AlertNode> shown(question());
    ASSERT_NE(shown, nullptr);
    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(row.fade > 0 ? TransitionFade::create(row.fade, next)
                                                       : next);
    // The old scene leaves in the frame the change (or the fade) ends; the answer waits for
    // the next one.
    runner.advanceUntil([&] { return !shown->isRunning(); }, 2.0);
    // No answer here and exactly one a frame later pin the answer to the frame after the old scene
    // left.
    EXPECT_TRUE(answers.empty());
    runner.stepFrames(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(shown->getParent(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_EQ(question(), nullptr);
    runner.advance(0.5);
    EXPECT_EQ(answers, std::vector<bool>{false});
  }
}

// The answer of a pop-up its scene left comes once the next scene runs, so asking again from
// it puts the question where the player sees it.
TEST_F(PopupQuestionTest, AQuestionAskedAgainFromThatAnswerStandsOnTheNextScene) {
  askWithPopup(versionUp(true), [this](bool open) {
    answers.push_back(open);
    // The second question goes through the fixture's ask(), whose callback only records, so the
    // chain ends after one repeat.
    ask(true);
  });
  Scene* next = Scene::create();
  Director::getInstance()->replaceScene(next);
  // One frame for the scene change and one for the answer that follows it.
  runner.stepFrames(2);
  EXPECT_EQ(answers, std::vector<bool>{false});
  AlertNode* again = question();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getParent(), next);
  runner.advance(0.5);
  runner.tap(screenCentre(buttonsOf(again)[0]));
  // The false is from the question the old scene took with it, the true from the tap on 更新 in the
  // new one.
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(PopupQuestionTest, AskedDuringAFadeItStandsOnTheSceneTheFadeLeadsTo) {
  Scene* next = Scene::create();
  Director::getInstance()->replaceScene(TransitionFade::create(0.5, next));
  runner.stepFrames(2);
  // Makes sure the question really is asked in mid-fade; otherwise the test would pass without
  // covering its case.
  ASSERT_TRUE(Director::getInstance()->isInTransition());
  ask(true);
  // Longer than the 0.5 s fade, so the next scene is the running one by the check below.
  runner.advance(1.0);
  ASSERT_EQ(Director::getInstance()->getRunningScene(), next);
  AlertNode* shown = question();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(answers.empty());
  runner.tap(screenCentre(buttonsOf(shown)[0]));
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(PopupQuestionTest, WithoutASceneAnswersCloseAtOnce) {
  Director::getInstance()->reset();
  ask(true);
  // No frame is stepped before this check, so the answer must come from within the call to
  // askWithPopup itself.
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(PopupQuestionTest, QuittingWithTheQuestionUpAnswersNothing) {
  ask(true);
  ASSERT_NE(question(), nullptr);
  Director::getInstance()->reset();
  // A replaced scene's answer comes one frame after the scene leaves, so two frames would bring
  // out one still waiting here.
  runner.stepFrames(2);
  EXPECT_TRUE(answers.empty());
}

}  // namespace
