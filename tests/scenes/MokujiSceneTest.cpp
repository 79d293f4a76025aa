// The table of contents: the rows a situation file gives, the flip, the title, arrows, dots
// and start button of every page, swipes, and where the buttons lead.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/StringFormat.h"
#include "engine/core/Menu.h"
#include "native/CommonNative.h"
#include "native/Host.h"
#include "native/RecordingHost.h"
#include "scenes/MokujiScene.h"
#include "tests/play/PlayTestFixture.h"

namespace {

using namespace engine;
using engine::testing::kFrame;
// Tolerance for event times: less than one frame, so an event on a neighbouring frame is not
// accepted.
constexpr double kSameFrame = kFrame / 2;
// Both halves of a flip and a frame to spare.
constexpr double kFlipDone = 2 * MokujiScene::kFlipHalfSeconds + kFrame;
// Centres of the controls in design units, for taps that go through real touch handling. They are
// fixed numbers and have to follow the scene's layout if it moves.
const Vec2 kRightArrow(295, 419), kLeftArrow(25, 419);
const Vec2 kBack(85, 119), kStart(235, 119), kBanner(160, 25);

// useTitle and status are Values rather than ints so that a test can write the same number as an
// integer or as text and expect the same row.
struct Entry {
  Value useTitle;
  std::string title;
  Value status;
};

class MokujiSceneTest : public playtest::PlayTest {
 protected:
  // Keeps a raw pointer to the recorder before handing over its ownership, and replaces navigation
  // by a builder that logs the kind and returns an empty scene. The contents files are written
  // here, before a test creates the scene; a test that needs other rows overwrites a file first.
  void SetUp() override {
    PlayTest::SetUp();
    auto owned = std::make_unique<RecordingHost>();
    host = owned.get();
    CommonNative::setHost(std::move(owned));
    app.setSceneBuilder([this](SceneKind kind) -> Scene* {
      built.push_back(kind);
      Scene* next = Scene::create();
      next->setName("NextScene");
      return next;
    });
    // One titled page in every situation, so that every page has a row to flip.
    for (int s = 0; s < kSituationCount; ++s)
      writeContents(GameApp::getSituation(s), {{Value(1), "一", Value(0)}});
  }

  // The recorder stays installed until the base teardown is done. The host pointer must not be
  // used after it is removed.
  void TearDown() override {
    PlayTest::TearDown();
    CommonNative::setHost(nullptr);
  }

  // A situation file with only what the table of contents reads.
  void writeContents(const std::string& situation, const std::vector<Entry>& entries) {
    // The position in this array is the page index, the same index that setReadSituationPage
    // takes, so the order of the entries matters.
    ValueArray pages;
    for (const Entry& entry : entries) {
      pages.push_back(Value(ValueDict{{"text", Value("……")},
                                      {"status", entry.status},
                                      {"use_title", entry.useTitle},
                                      {"title_name", Value(entry.title)}}));
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the scene reads it. Writing the same situation again replaces its
    // earlier contents.
    std::ofstream(folder / (situation + ".plist")) << toXmlPropertyList(Value(pages));
  }

  // Relies on the layer being the scene's first child; the cast is not checked.
  MokujiScene* enterContents() {
    Scene* scene = MokujiScene::createScene();
    director()->runWithScene(scene);
    return static_cast<MokujiScene*>(scene->getChildren().front().get());
  }

  // Meant for tags from titleTag and pageNumberTag. The cast is unchecked, so the star is fetched
  // as a plain Node instead.
  static Label* rowLabel(MokujiScene* contents, int tag) {
    return static_cast<Label*>(contents->getPageNode()->getChildByTag(tag));
  }

  // Counts the sound events from a trace index onwards. Take trace.events.size() right before the
  // action, or earlier clicks are counted too.
  size_t clicksSince(size_t index) { return eventsSince(index, "se").size(); }

  std::vector<SceneKind> built;
  RecordingHost* host = nullptr;
};

struct Row {
  std::string title;
  std::string page;
  bool star;
  bool operator==(const Row& o) const {
    return title == o.title && page == o.page && star == o.star;
  }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Row.
// With it a failed comparison lists readable rows.
void PrintTo(const Row& row, std::ostream* out) {
  *out << "{" << row.title << ", " << row.page << ", " << (row.star ? "star" : "-") << "}";
}

// An untitled entry takes up no row, yet it keeps its index: entry 2 lands on row 1, and entry 11
// on row 10 still reads P12, its index plus one. Unread rows hide their title. Status 2 shows the
// star and leaves the page number empty, read or not. Of 13 entries 12 are titled, so the last one
// finds no row although it is read.
TEST_F(MokujiSceneTest, RowsShowTitledPagesByReadMarkAndStatusUpToEleven) {
  writeContents("start", {
                             {Value(1), "起床", Value(0)},      // 0: read
                             {Value(0), "不在目录", Value(0)},  // 1: no line
                             {Value("1"), "出门", Value("0")},  // 2: unread, numbers as text
                             {Value(1), "结局", Value(2)},      // 3: read, starred
                             {Value(1), "秘密", Value("2")},    // 4: unread, starred
                             {Value(1), "五", Value(1)},        // 5
                             {Value(1), "六", Value(0)},        // 6
                             {Value(1), "七", Value(0)},        // 7
                             {Value(1), "八", Value(0)},        // 8
                             {Value(1), "九", Value(0)},        // 9
                             {Value(1), "十", Value(0)},        // 10
                             {Value(1), "十一", Value(0)},      // 11: read, the 11th row
                             {Value(1), "十二", Value(0)},      // 12: read, beyond the rows
                         });
  // These are entry indexes, not row numbers; the two differ from entry 2 on.
  for (int page : {0, 3, 11, 12})
    app.setReadSituationPage("start", page);
  MokujiScene* contents = enterContents();
  // Rows start with empty texts and get their own halfway through the flip, so they can be read
  // only after it.
  runner.advance(kFlipDone);

  const std::vector<Row> expected = {
      {"起床", "P01", false},   {"？？？", "P--", false}, {"结局", "", true},
      {"？？？", "", true},     {"？？？", "P--", false}, {"？？？", "P--", false},
      {"？？？", "P--", false}, {"？？？", "P--", false}, {"？？？", "P--", false},
      {"？？？", "P--", false}, {"十一", "P12", false},
  };
  std::vector<Row> shown;
  for (int r = 0; r < MokujiScene::kRowCount; ++r) {
    Node* star = contents->getPageNode()->getChildByTag(MokujiScene::starTag(r));
    shown.push_back({rowLabel(contents, MokujiScene::titleTag(r))->getString(),
                     rowLabel(contents, MokujiScene::pageNumberTag(r))->getString(),
                     star->isVisible()});
  }
  EXPECT_EQ(shown, expected);
  // 11 rows of three nodes each: title, page number and star.
  EXPECT_EQ(contents->getPageNode()->getChildrenCount(), 33u);
}

TEST_F(MokujiSceneTest, RowsAndTitleFlipAndReportTheirNewTexts) {
  writeContents("start", {{Value(1), "起床", Value(0)}, {Value(1), "结局", Value(2)}});
  app.setReadSituationPage("start", 0);
  MokujiScene* contents = enterContents();

  Label* title = rowLabel(contents, MokujiScene::titleTag(0));
  // Rows are 20 units apart, from 95 for row 0 down to 95 - 10 x 20 = -105 for row 10. Row 1 is at
  // 75, and its star sits 2 units above that line at 77.
  EXPECT_EQ(title->getPosition(), Vec2(0, 95));
  EXPECT_EQ(rowLabel(contents, MokujiScene::pageNumberTag(10))->getPosition(), Vec2(0, -105));
  Node* star = contents->getPageNode()->getChildByTag(MokujiScene::starTag(1));
  EXPECT_EQ(star->getPosition(), Vec2(137, 77));

  // Still within the first half of the flip: the rows are being squeezed and must show their old,
  // empty text.
  runner.advance(0.05);
  EXPECT_GT(title->getScaleY(), 0.0f);
  EXPECT_LT(title->getScaleY(), 1.0f);
  EXPECT_LT(star->getScaleY(), 1.0f);
  EXPECT_EQ(title->getString(), "");

  runner.advance(kFlipDone - 0.05);
  EXPECT_EQ(title->getScaleY(), 1.0f);
  EXPECT_EQ(star->getScaleY(), 1.0f);
  std::vector<std::string> reported;
  // The texts change at the half, when the rows are squeezed flat. The events come in the order of
  // the rows, title before page number, with the heading last. Row 1 reports no page number
  // because its starred entry leaves that label empty.
  for (const auto& event : trace.ofKind("label")) {
    EXPECT_NEAR(event.time, MokujiScene::kFlipHalfSeconds, kSameFrame);
    EXPECT_EQ(event.fields["scene"].asString(), "MokujiScene");
    reported.push_back(event.fields["name"].asString() + "=" + event.fields["text"].asString());
  }
  // Texts that stay empty are no change.
  EXPECT_EQ(reported, (std::vector<std::string>{"mokuji_row_0=起床", "mokuji_row_0_page=P01",
                                                "mokuji_row_1=？？？",
                                                "mokuji_title=" + GameApp::getSituationTitle(0)}));
}

// Pages 1, 3 and 9 are marked as read, and page 0 can be started without a mark. The remaining
// pages must show a dimmed, disabled start button and a hidden title.
TEST_F(MokujiSceneTest, EveryPageSetsTitleArrowsStartButtonAndDots) {
  app.setReadSituation("tachikawa");
  app.setReadSituation("shibuya");
  app.setReadSituation("sky_tree");
  MokujiScene* contents = enterContents();

  // The right arrow has an opacity but no enabled flag here, because it stays enabled throughout
  // and is merely dimmed on page 9. The left arrow is both dimmed and disabled on page 0.
  const struct {
    bool leftOn;
    int rightOpacity;
    bool startOn;
  } pages[] = {
      {false, 255, true},                     // start: always startable
      {true, 255, true},                      // tachikawa: reached
      {true, 255, false}, {true, 255, true},  // shinjuku, shibuya
      {true, 255, false}, {true, 255, false}, {true, 255, false},
      {true, 255, false}, {true, 255, false}, {true, 50, true},  // sky_tree: last page
  };
  for (int page = 0; page < MokujiScene::kPageCount; ++page) {
    SCOPED_TRACE(page);
    // Page 0 is where the scene opens; after that one click per round moves on by one, so the
    // rounds must run in page order.
    if (page > 0) contents->onClickR();
    // The title changes in the middle of the flip, so the flip has to be over before the checks
    // below.
    runner.advance(kFlipDone);
    ASSERT_EQ(contents->getCurrentPage(), page);
    const auto& want = pages[page];
    EXPECT_EQ(contents->getLeftButton()->isEnable(), want.leftOn);
    EXPECT_EQ(contents->getLeftButton()->getMenuItem()->getOpacity(), want.leftOn ? 255 : 50);
    EXPECT_TRUE(contents->getRightButton()->isEnable());
    EXPECT_EQ(contents->getRightButton()->getMenuItem()->getOpacity(), want.rightOpacity);
    EXPECT_EQ(contents->getStartButton()->isEnable(), want.startOn);
    EXPECT_EQ(contents->getStartButton()->getMenuItem()->getOpacity(), want.startOn ? 255 : 50);
    EXPECT_EQ(contents->getTitleLabel()->getString(),
              want.startOn ? GameApp::getSituationTitle(page) : "？？？");
    for (int dot = 0; dot < MokujiScene::kPageCount; ++dot)
      EXPECT_EQ(contents->getIndexDots()[dot]->getOpacity(), dot == page ? 255 : 50);
  }
}

// The two ends differ on purpose: the left arrow on page 0 gives no sound, while the right arrow
// on page 9 clicks but leaves the page as it is.
TEST_F(MokujiSceneTest, ArrowsTurnWithinTheTenPages) {
  MokujiScene* contents = enterContents();
  runner.advance(1.0);
  size_t before = trace.events.size();
  runner.tap(kLeftArrow);  // disabled on the first page
  runner.advance(0.2);
  EXPECT_EQ(contents->getCurrentPage(), 0);
  EXPECT_EQ(clicksSince(before), 0u);

  runner.tap(kRightArrow);
  runner.advance(0.2);
  EXPECT_EQ(contents->getCurrentPage(), 1);
  runner.tap(kLeftArrow);
  runner.advance(0.2);
  EXPECT_EQ(contents->getCurrentPage(), 0);

  // Nine calls without a frame in between must still lead to page 9: the page number changes at
  // once and does not wait for a running flip.
  for (int i = 0; i < 9; ++i)
    contents->onClickR();
  runner.advance(0.2);
  // The mark is taken anew so that sounds from the turns above are not counted with the tap below.
  before = trace.events.size();
  runner.tap(kRightArrow);  // dimmed on the last page but it still clicks
  runner.advance(0.2);
  EXPECT_EQ(contents->getCurrentPage(), 9);
  EXPECT_EQ(clicksSince(before), 1u);
}

// from and to are touch points in design units. toPage equals fromPage when the gesture must not
// turn the page.
struct SwipeCase {
  const char* name;
  int fromPage;
  Vec2 from, to;  // no move at all when equal
  int toPage;
};

// Makes a failure name the case instead of dumping the bytes of the struct.
void PrintTo(const SwipeCase& swipe, std::ostream* out) {
  *out << swipe.name;
}

class MokujiSwipeTest : public MokujiSceneTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(MokujiSwipeTest, TurnsByHorizontalDirection) {
  const SwipeCase& swipe = GetParam();
  MokujiScene* contents = enterContents();
  for (int i = 0; i < swipe.fromPage; ++i)
    contents->onClickR();
  runner.advance(0.5);
  const size_t before = trace.events.size();
  // A hold presses and releases without any move, which a swipe between equal points might not
  // reproduce.
  if (swipe.from == swipe.to) {
    runner.hold(swipe.from, 0.2);
  } else {
    runner.swipe(swipe.from, swipe.to);
  }
  runner.advance(kFlipDone);
  EXPECT_EQ(contents->getCurrentPage(), swipe.toPage);
  // The click belongs to a change of page only.
  EXPECT_EQ(clicksSince(before), swipe.toPage != swipe.fromPage ? 1u : 0u);
  if (swipe.toPage != swipe.fromPage) {
    // No situation is marked as read in this test, so page 0 is the only one that shows its real
    // title.
    EXPECT_EQ(contents->getTitleLabel()->getString(),
              swipe.toPage == 0 ? GameApp::getSituationTitle(0) : "？？？");
  }
}

// Moving right goes back and any other movement goes forward, so a purely vertical drag from page
// 4 leads to 5. There is no minimum distance: from x 160 to 159 is enough. Without movement the
// page stays. The lambda turns each name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Swipes, MokujiSwipeTest,
    ::testing::Values(SwipeCase{"leftwardsToNext", 0, {220, 250}, {100, 250}, 1},
                      SwipeCase{"rightwardsToPrevious", 1, {100, 250}, {220, 250}, 0},
                      SwipeCase{"rightwardsOnFirstStays", 0, {100, 250}, {220, 250}, 0},
                      SwipeCase{"leftwardsOnLastStays", 9, {220, 250}, {100, 250}, 9},
                      SwipeCase{"verticalDragToNext", 4, {160, 300}, {160, 200}, 5},
                      SwipeCase{"oneStepIsEnough", 2, {160, 250}, {159, 250}, 3},
                      SwipeCase{"holdWithoutMoveStays", 2, {160, 250}, {160, 250}, 2}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

// Tokyo serves as a marker: it is set before each case and belongs to none of the pages opened, so
// finding it afterwards proves that the start button changed nothing. The case on page 2 checks
// exactly that.
TEST_F(MokujiSceneTest, StartOpensTheSituationOnShowOnlyWhenReached) {
  app.setReadSituation("shibuya");
  const struct {
    int page;
    std::vector<SceneKind> built;
    Situation situation;
  } cases[] = {
      {0, {SceneKind::Play}, Situation::Start},
      {3, {SceneKind::Play}, Situation::Shibuya},
      {2, {}, Situation::Tokyo},  // never reached: nothing happens
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.page);
    built.clear();
    app.currentSituation = Situation::Tokyo;
    MokujiScene* contents = enterContents();
    for (int i = 0; i < row.page; ++i)
      contents->onClickR();
    runner.advance(1.0);
    // The second tap falls into the button's pulse and must not build a second scene.
    runner.tap(kStart);
    runner.tap(kStart);
    runner.advance(0.2);
    EXPECT_EQ(built, row.built);
    EXPECT_EQ(app.currentSituation, row.situation);
    // Gives the change of scene time to finish before the next case puts its own scene on stage.
    runner.advance(1.0);
  }
}

// The button acts after its pulse, not at the touch. The tap is made on reached page 1, but the
// swipe turns to page 2 before the action runs, so the scene has to check the page on show at that
// later moment.
TEST_F(MokujiSceneTest, SwipeDuringThePulseToAnUnreachedPageStartsNothing) {
  app.setReadSituation("tachikawa");
  MokujiScene* contents = enterContents();
  contents->onClickR();
  runner.advance(1.0);
  runner.tap(kStart);
  runner.swipe({220, 250}, {100, 250});
  runner.advance(0.2);
  EXPECT_EQ(contents->getCurrentPage(), 2);
  EXPECT_TRUE(built.empty());
}

TEST_F(MokujiSceneTest, BackReturnsToTheTitleAndTheBannerOpensTheWall) {
  enterContents();
  runner.advance(1.0);
  const size_t before = trace.events.size();
  runner.tap(kBanner);
  runner.advance(0.2);
  std::vector<std::string> methods;
  // Tracking comes before the wall is opened, and the order is part of the check.
  for (const auto& event : eventsSince(before, "host"))
    methods.push_back(event.fields["method"].asString());
  EXPECT_EQ(methods, (std::vector<std::string>{"trackEvent", "trackMbgad", "showGameFeat"}));
  EXPECT_EQ(clicksSince(before), 1u);

  // The banner has left the scene in place, so the back button still answers. Two quick taps must
  // give one title scene.
  runner.tap(kBack);
  runner.tap(kBack);
  runner.advance(0.2);
  EXPECT_EQ(built, std::vector<SceneKind>{SceneKind::Title});
}

TEST_F(MokujiSceneTest, AHostWithoutTheWallGetsNoBanner) {
  // Must come before the scene is created, since the banner is added or left out while the scene
  // is built.
  host->setFeatures(HostFeatures::none());
  MokujiScene* contents = enterContents();
  // Assumes the banner is the only Menu among the layer's direct children; another menu there
  // would fail this check.
  for (const auto& child : contents->getChildren())
    EXPECT_EQ(dynamic_cast<Menu*>(child.get()), nullptr) << "the banner's menu";
  runner.advance(1.0);
  const size_t before = trace.events.size();
  runner.tap(kBanner);
  runner.advance(0.2);
  EXPECT_TRUE(eventsSince(before, "host").empty());
  EXPECT_EQ(clicksSince(before), 0u);
}

}  // namespace
