// The flowchart over a small story and layout written for the test, with some pages read and
// one ending cleared: what each box shows, which arrows show, the pan, the pop-up of a page's
// text, the three ways back; and the contents' side of it (the count, the button, M).

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Transition.h"
#include "native/CommonNative.h"
#include "native/RecordingHost.h"
#include "scenes/FlowchartScene.h"
#include "scenes/MokujiScene.h"
#include "tests/play/PlayTestFixture.h"
#include "widgets/AlertNode.h"

namespace {

using namespace engine;
using engine::testing::kFrame;

// Six pages, two endings, one way out. Read: pages 0, 1, 3 (a game over) and 4; cleared:
// ending 3. The chart is larger than the screen both ways.
constexpr const char* kLayout = R"({"situation":"start","size":[500,700],
 "nodes":[{"kind":"page","page":0,"center":[250,660],"size":[90,36]},
          {"kind":"page","page":1,"center":[130,560],"size":[90,36]},
          {"kind":"page","page":2,"center":[370,560],"size":[90,36]},
          {"kind":"page","page":3,"center":[70,440],"size":[90,36]},
          {"kind":"page","page":4,"center":[370,440],"size":[90,36]},
          {"kind":"page","page":5,"center":[250,320],"size":[90,36]},
          {"kind":"ending","ending":3,"center":[370,320],"size":[40,40]},
          {"kind":"ending","ending":5,"center":[250,200],"size":[40,40]},
          {"kind":"exit","situation":"tachikawa","center":[190,440],"size":[90,30]}],
 "edges":[{"from":0,"option":0,"to":1,"points":[[250,642],[130,578]],"label_at":[190,610]},
          {"from":0,"option":1,"to":2,"points":[[250,642],[370,578]],"label_at":[310,610]},
          {"from":1,"option":0,"to":3,"points":[[130,542],[70,458]],"label_at":[100,500]},
          {"from":1,"option":1,"to":8,"points":[[130,542],[190,455]],"label_at":[160,500]},
          {"from":2,"option":0,"to":4,"points":[[370,542],[370,458]],"label_at":[370,500]},
          {"from":4,"option":-1,"to":6,"points":[[370,422],[370,340]],"label_at":[370,380]},
          {"from":5,"option":-1,"to":7,"points":[[250,302],[250,220]],"label_at":[250,260]}]})";

// Longer than five characters and with a line break, so the box must shorten it while the pop-up
// must show it unchanged.
const std::string kOpeningText = "早上了。\n闹钟响了第七遍。平男缩在被窝里。";
// The opening page on the screen as the chart opens: the chart at (-90, -200).
const Vec2 kOpeningOnScreen(160, 460), kUnreadPageOnScreen(280, 360);

// The story, the layout and the player's progress are written before a chart is entered, because
// the chart takes them as they are at that point. Tests then act through touches and keys and
// check node positions, the trace and the list of scenes asked for.
class FlowchartSceneTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    auto owned = std::make_unique<RecordingHost>();
    CommonNative::setHost(std::move(owned));
    // Notes each kind of scene asked for and hands back an empty one, so a test sees where the
    // player goes without that screen being built.
    app.setSceneBuilder([this](SceneKind kind) -> Scene* {
      built.push_back(kind);
      Scene* next = Scene::create();
      next->setName("NextScene");
      return next;
    });
    // As many pages as the layout has page boxes. Pages 2 and 5 get no text and stay unread, so
    // their boxes have to show the placeholder.
    std::vector<playtest::PageDraft> pages(6);
    pages[0].text = kOpeningText;
    pages[1].text = "起来了";
    pages[3].text = "摔倒了";
    pages[4].text = "五个字正好";
    // This status makes page 3 a game over, which gives its box another fill and a mark.
    pages[3].status = 1;
    writeStory("start", pages);
    // The situation's name is part of the file name, so only "start" has a chart in these tests.
    std::ofstream(folder / "flow_start.json") << kLayout;
    for (int page : {0, 1, 3, 4})
      app.setReadSituationPage("start", page);
    app.setClearedEnding(Ending::Robot);
  }

  // The base goes first, while the host is still there for calls made during its teardown.
  void TearDown() override {
    PlayTest::TearDown();
    CommonNative::setHost(nullptr);
  }

  // Returns null without starting anything if the scene cannot be made, so callers check the
  // result before they use it. The half second lets the scene settle before the first touch or
  // key.
  FlowchartScene* enterChart() {
    app.flowchartSituation = Situation::Start;
    Scene* scene = FlowchartScene::createScene();
    if (!scene) return nullptr;
    director()->runWithScene(scene);
    runner.advance(0.5);
    return static_cast<FlowchartScene*>(scene->getChildren().front().get());
  }

  // Null when no pop-up is open; the tests use that for both open and closed.
  static AlertNode* popupOf(FlowchartScene* chart) {
    for (const auto& child : chart->getChildren())
      if (auto* popup = dynamic_cast<AlertNode*>(child.get())) return popup;
    return nullptr;
  }

  static void press(HeadlessRunner& runner, Key key) { runner.pressKey(KeyEvent{key}); }

  // In order of request; a test that goes through several ways must clear it between them.
  std::vector<SceneKind> built;
};

// The inside of a page's or exit's box (its second layer).
Color3B fillOf(Node* box) {
  // The first layer is the border and the second lies inside it, so the order of the children
  // matters here. Boxes of endings hold a star picture instead and must not be passed in.
  return box->getChildren()[1]->getColor();
}

// The box index is the position of the node in the layout, so the table follows the order of the
// nodes there. A text longer than five characters is cut to five and gets an ellipsis, while one
// of exactly five stays whole. Endings count from 1 on the screen, so ending 3 reads as number 4.
TEST_F(FlowchartSceneTest, BoxesShowWhatThePlayerFoundAndTheStoreIsOnlyRead) {
  const size_t before = trace.events.size();
  FlowchartScene* chart = enterChart();
  ASSERT_NE(chart, nullptr);
  const struct {
    std::string name, text;
  } boxes[] = {
      {"flow_start_0", "早上了。闹…"},  // five characters, cut whole, line breaks gone
      {"flow_start_1", "起来了"},        {"flow_start_2", "？？？"},
      {"flow_start_3", "摔倒了"},        {"flow_start_4", "五个字正好"},  // not cut
      {"flow_start_5", "？？？"},        {"flow_start_ending_3", "结局4"},
      {"flow_start_ending_5", "？？？"}, {"flow_start_exit_tachikawa", "旅行・立川"},
  };
  std::vector<std::string> reported;
  for (const auto& event : eventsSince(before, "label")) {
    EXPECT_EQ(event.fields["scene"].asString(), "FlowchartScene");
    reported.push_back(event.fields["name"].asString() + "=" + event.fields["text"].asString());
  }
  std::vector<std::string> expected;
  for (size_t i = 0; i < std::size(boxes); ++i) {
    SCOPED_TRACE(boxes[i].name);
    EXPECT_EQ(chart->getBox(i)->getName(), boxes[i].name);
    EXPECT_EQ(chart->getBoxLabel(i)->getString(), boxes[i].text);
    expected.push_back(boxes[i].name + "=" + boxes[i].text);
  }
  // Reported after all the boxes: 4 of the 6 pages are read and 1 of the 2 endings is cleared. The
  // exit counts in neither number.
  expected.push_back("flow_found=4/6 · ★1/2");
  // Compares the whole list, so a label reported twice, left out or in another order fails too.
  EXPECT_EQ(reported, expected);

  // Read, unread, a read game over (with its red mark), an exit.
  EXPECT_EQ(fillOf(chart->getBox(0)), FlowchartScene::kReadFill);
  EXPECT_EQ(chart->getBox(0)->getChildren()[0]->getColor(), FlowchartScene::kReadBorder);
  EXPECT_EQ(fillOf(chart->getBox(2)), FlowchartScene::kUnreadFill);
  EXPECT_EQ(fillOf(chart->getBox(3)), FlowchartScene::kGameOverFill);
  // The mark is made of two more children on top of those an ordinary read page has.
  EXPECT_EQ(chart->getBox(3)->getChildrenCount(), chart->getBox(0)->getChildrenCount() + 2);
  EXPECT_EQ(fillOf(chart->getBox(8)), FlowchartScene::kExitFill);
  // Stars: gold once cleared, the grey outline before.
  EXPECT_EQ(pictureOf(chart->getBox(6)->getChildren()[0].get()), "select_star.png");
  EXPECT_EQ(pictureOf(chart->getBox(7)->getChildren()[0].get()), "flow_star_off.png");

  // The progress was saved in SetUp, before the mark, so an event here could only come from the
  // chart itself.
  EXPECT_TRUE(eventsSince(before, "store").empty());
}

// An arrow depends on its source page alone: the one from page 1 to the exit shows, and so does
// the one from page 0 to the unread page 2, but page 2's own arrow to the read page 4 stays
// hidden.
TEST_F(FlowchartSceneTest, ArrowsShowFromReadPagesWithTheirOptionLabels) {
  FlowchartScene* chart = enterChart();
  ASSERT_NE(chart, nullptr);
  // From pages 0, 0, 1, 1, 2 (unread), 4 (to its ending), 5 (unread, to its ending).
  const bool shown[] = {true, true, true, true, false, true, false};
  for (size_t e = 0; e < std::size(shown); ++e)
    EXPECT_EQ(chart->getArrow(e)->isVisible(), shown[e]) << "edge " << e;

  auto labelsOf = [](Node* arrow) {
    std::vector<std::string> texts;
    for (const auto& child : arrow->getChildren())
      if (auto* label = dynamic_cast<Label*>(child.get())) texts.push_back(label->getString());
    return texts;
  };
  // Option 0 is the right-hand button and option 1 the left-hand one; the edges with option -1 get
  // no label.
  EXPECT_EQ(labelsOf(chart->getArrow(0)), std::vector<std::string>{"右"});
  EXPECT_EQ(labelsOf(chart->getArrow(1)), std::vector<std::string>{"左"});
  EXPECT_TRUE(labelsOf(chart->getArrow(5)).empty());  // a hand-over has no button

  // A segment runs from its first point to its tip: its far end lands on the tip.
  Node* segment = chart->getArrow(4)->getChildren()[0].get();
  // Arrow 4 is hidden, yet its nodes exist and can be measured. The bar is turned within the
  // segment's frame, so its far end is converted to the screen and compared with the edge's last
  // point, converted through the chart.
  Node* bar = segment->getChildren()[0].get();
  const Vec2 far = bar->convertToWorldSpace(Vec2(bar->getContentSize().width, 0.75f));
  const Vec2 tip = chart->getChart()->convertToWorldSpace(Vec2(370, 458));
  EXPECT_NEAR(far.x, tip.x, 0.01f);
  EXPECT_NEAR(far.y, tip.y, 0.01f);
}

TEST_F(FlowchartSceneTest, OpensAtTheOpeningPageAndPansWithinTheChart) {
  FlowchartScene* chart = enterChart();
  ASSERT_NE(chart, nullptr);
  Node* plane = chart->getChart();
  // The opening page has its centre at (250, 660), so x = 160 - 250 = -90 puts it in the middle of
  // the screen's width. In height the chart is at its limit, with its top edge at 700 - 200 = 500.
  EXPECT_EQ(plane->getPosition(), Vec2(-90, -200));

  // The steps build on each other, each starting where the one before left the chart. The chart
  // can go from -192 to 12 across, 12 points past the screen's edges: 320 - 500 - 12 = -192.
  // Upwards it stops at 12 as well.
  const struct {
    const char* name;
    std::function<void()> act;
    Vec2 at;
  } steps[] = {
      {"drag",
       [&] {
         // The chart follows the finger one to one: -100 across and +100 up, from (-90, -200) to
         // (-190, -100).
         runner.swipe({200, 300}, {100, 400});
       },
       {-190, -100}},
      {"drag beyond the ends",
       [&] {
         // The finger asks for (-290, 300), and each axis is held at its own limit.
         runner.swipe({200, 100}, {100, 500});
       },
       {-192, 12}},
      {"Left key", [&] { press(runner, Key::Left); }, {-152, 12}},
      {"Up key", [&] { press(runner, Key::Up); }, {-152, -28}},
      {"Left held", [&] { runner.holdKey(KeyEvent{Key::Left}, 1.0); }, {12, -28}},
      {"released", [&] { runner.advance(0.5); }, {12, -28}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    // A frame for the move to be applied before the position is read; a single arrow key moves the
    // chart by 40, from -192 to -152 for Left.
    runner.advance(kFrame);
    EXPECT_EQ(plane->getPosition(), step.at);
  }
  EXPECT_EQ(popupOf(chart), nullptr) << "a drag is no tap";
}

TEST_F(FlowchartSceneTest, ATapOnAReadPageShowsItsWholeTextUntilOkOrEscape) {
  FlowchartScene* chart = enterChart();
  ASSERT_NE(chart, nullptr);
  // Page 2 lies at (370, 560) in the chart, which is (280, 360) on the screen; being unread, it
  // must not give its text away.
  runner.tap(kUnreadPageOnScreen);
  runner.advance(0.5);
  EXPECT_EQ(popupOf(chart), nullptr);

  for (Key close : {Key::Return, Key::Escape}) {
    SCOPED_TRACE(keyName(close));
    // Marked anew for each key, so the second opening has to report its own label instead of
    // passing on the first one's.
    const size_t before = trace.events.size();
    runner.tap(kOpeningOnScreen);
    runner.advance(0.5);
    ASSERT_NE(popupOf(chart), nullptr);
    const auto labels = eventsSince(before, "label");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].fields["name"].asString(), "flow_popup");
    EXPECT_EQ(labels[0].fields["text"].asString(), kOpeningText);
    press(runner, close);
    runner.advance(0.2);
    EXPECT_EQ(popupOf(chart), nullptr);
  }
  // Without a pop-up Escape goes back to the contents, so a key that reached the screen behind
  // would have left an entry here.
  EXPECT_TRUE(built.empty()) << "Escape closed the pop-up, not the screen";
}

// The walk starts at the back button and leaves out unread pages, so page 2 is passed over
// although it is level with page 1. Page 1 spans -5 to 85 on the screen at first. Centring it
// would need x = 160 - 130 = 30, which is held at 12.
TEST_F(FlowchartSceneTest, TabWalksTheReadPagesTopToBottomIntoViewAndReturnShowsTheText) {
  FlowchartScene* chart = enterChart();
  ASSERT_NE(chart, nullptr);
  const size_t before = trace.events.size();
  for (int i = 0; i < 4; ++i)
    press(runner, Key::Tab);  // the first one only shows where the focus is
  runner.advance(kFrame);
  std::vector<std::string> walked;
  for (const auto& event : eventsSince(before, "focus"))
    walked.push_back(event.fields["name"].asString());
  EXPECT_EQ(walked, (std::vector<std::string>{"flow_back", "flow_start_0", "flow_start_1",
                                              "flow_start_3"}));
  // Page 1 sat across the left edge: the chart moved to centre it, as far as its ends allow,
  // which brought page 3 into view as well.
  EXPECT_EQ(chart->getChart()->getPosition(), Vec2(12, -200));

  press(runner, Key::Return);
  runner.advance(0.5);
  const auto labels = eventsSince(before, "label");
  // One label in all since the mark: moving the focus reports none, and Return opens the text of
  // page 3, where the walk stopped.
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].fields["text"].asString(), "摔倒了");
}

TEST_F(FlowchartSceneTest, BackToTheSituationsContentsPage) {
  const struct {
    const char* name;
    std::function<void()> act;
    bool back;
  } ways[] = {
      {"button",
       [&] {
         runner.tap({28, 540});
       },
       true},
      {"Escape", [&] { press(runner, Key::Escape); }, true},
      {"swipe from the edge",
       [&] {
         // Starts 10 points from the edge and goes 110 to the right with a rise of just 10, so it
         // counts as going back.
         runner.swipe({10, 300}, {120, 310});
       },
       true},
      {"short swipe from the edge",
       [&] {
         // Starts at the edge but covers only 50 points.
         runner.swipe({10, 300}, {60, 300});
       },
       false},
      {"swipe from the middle",
       [&] {
         // Long and level, but it starts 100 points in, where a drag pans the chart.
         runner.swipe({100, 300}, {220, 300});
       },
       false},
      {"steep swipe from the edge",
       [&] {
         // Starts at the edge, but rises 300 for 80 across, so it is a pan and not a way back.
         runner.swipe({10, 100}, {90, 400});
       },
       false},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    built.clear();
    // Set to another situation first, so that the change to Start shows the way back chose the
    // page, and an unchanged Tokyo shows that nothing happened.
    app.contentsPage = Situation::Tokyo;
    ASSERT_NE(enterChart(), nullptr);
    way.act();
    runner.advance(0.3);
    EXPECT_EQ(built,
              way.back ? std::vector<SceneKind>{SceneKind::Mokuji} : std::vector<SceneKind>{});
    EXPECT_EQ(app.contentsPage, way.back ? Situation::Start : Situation::Tokyo);
    // Lets a scene change that is under way finish before the next pass enters a new chart.
    runner.advance(1.0);
  }
}

// The stub builder stands in for the chart, so Shibuya needs no layout here; what counts is the
// kind asked for, the situation stored for it and the length of the fade.
TEST_F(FlowchartSceneTest, TheChartIsAHalfSecondFadeAwayAsTheContentsAre) {
  startScene();
  app.showFlowchart(Situation::Shibuya);
  runner.stepFrames(1);
  auto* fade = dynamic_cast<TransitionFade*>(director()->getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_DOUBLE_EQ(fade->getDuration(), 0.5);
  EXPECT_EQ(built, std::vector<SceneKind>{SceneKind::Flowchart});
  EXPECT_EQ(app.flowchartSituation, Situation::Shibuya);
}

TEST_F(FlowchartSceneTest, NoLayoutNoScene) {
  // Removed before the entry, since SetUp writes the layout for each test.
  std::filesystem::remove(folder / "flow_start.json");
  EXPECT_EQ(enterChart(), nullptr);
}

TEST_F(FlowchartSceneTest, ContentsShowTheCountAndOpenTheChartByButtonOrM) {
  const size_t before = trace.events.size();
  Scene* scene = MokujiScene::createScene();
  director()->runWithScene(scene);
  auto* contents = static_cast<MokujiScene*>(scene->getChildren().front().get());
  runner.advance(1.0);
  EXPECT_EQ(contents->getFoundLabel()->getString(), "4/6 · ★1/2");
  bool traced = false;
  // Other labels are reported on this screen too, so it is enough that one event has both the name
  // and the text.
  for (const auto& event : eventsSince(before, "label"))
    traced |= event.fields["name"].asString() == "mokuji_found" &&
              event.fields["text"].asString() == "4/6 · ★1/2";
  EXPECT_TRUE(traced);
  EXPECT_TRUE(contents->getFlowButton()->isEnable());

  // A situation without a layout: no count, no chart; M there does nothing.
  contents->onClickR();
  runner.advance(1.0);
  EXPECT_EQ(contents->getFoundLabel()->getString(), "");
  EXPECT_FALSE(contents->getFlowButton()->isEnable());
  press(runner, Key::M);
  runner.advance(0.3);
  EXPECT_TRUE(built.empty());

  // Back on the page with a layout, where the same key has to work again.
  contents->onClickL();
  runner.advance(1.0);
  // Set to a different situation, so that Start at the end proves M stored the page on show and
  // did not just leave an old value.
  app.flowchartSituation = Situation::Tokyo;
  press(runner, Key::M);
  runner.advance(0.3);
  EXPECT_EQ(built, std::vector<SceneKind>{SceneKind::Flowchart});
  EXPECT_EQ(app.flowchartSituation, Situation::Start);
}

TEST_F(FlowchartSceneTest, ContentsOpenOnThePageTheyAreAskedFor) {
  app.contentsPage = Situation::Shibuya;
  Scene* scene = MokujiScene::createScene();
  director()->runWithScene(scene);
  auto* contents = static_cast<MokujiScene*>(scene->getChildren().front().get());
  // The page numbers start at 0 with "start", so shibuya is three steps to the right of it.
  EXPECT_EQ(contents->getCurrentPage(), 3);
  runner.advance(1.0);
  const Vec2 chartButton(298, 155);  // right of the dots
  runner.tap(chartButton);
  runner.advance(0.3);
  EXPECT_TRUE(built.empty()) << "shibuya was never reached";
  // Three steps left from page 3 lead to page 0, the one with a layout and with pages read. The
  // calls follow each other without a pause, so each must count even while the page is still
  // moving.
  for (int i = 0; i < 3; ++i)
    contents->onClickL();
  runner.advance(1.0);
  runner.tap(chartButton);
  runner.advance(0.3);
  // A single entry after two taps at the same spot: the first did nothing, the second opened the
  // chart.
  EXPECT_EQ(built, std::vector<SceneKind>{SceneKind::Flowchart});
}

}  // namespace
