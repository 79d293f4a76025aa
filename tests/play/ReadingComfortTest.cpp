// The reading-comfort settings on the play screen: a page read before hurries through its
// staging (held finger, held Space, or the setting) and an unread one never does; the time
// scale is back at 1 on release, at a page change and when the scene goes; high contrast and
// larger text change the page text and the options, and nothing when both are off.

#include "engine/runtime/Director.h"
#include "play/PlayLayout.h"
#include "tests/play/PlayTestFixture.h"
#include "widgets/ComfortStyle.h"

namespace playtest {
namespace {

using engine::testing::kFrame;

// Enters the shibuya scene on the runner's clock and checks what the reading settings do to it:
// how soon the first quiz event comes, what time scale the scheduler runs at, and how the text and
// options look. SetUp writes the story the tests enter. The speed table compares its rows with one
// plain run of the same opening, and the other two tables read the scheduler or the scene's
// children directly. Settings outlive a scene here, so the rows write their own values and reset
// the director before the next entry.
class ReadingComfortTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    writeSimpleStory("shibuya", 15, "shibuya");
  }

  static float timeScale() { return Director::getInstance()->getScheduler().getTimeScale(); }

  // From entering shibuya until its opening's text (the title card, the hero walking in).
  double openingSeconds(PlayScene*& play, const std::function<void()>& whileItStarts) {
    const double start = runner.now();
    play = enter(Situation::Shibuya);
    // An empty std::function tests false, so nullptr means an opening without input. Input given
    // here comes before the mark below, so only quiz events after it count as the text.
    if (whileItStarts) whileItStarts();
    const size_t before = trace.events.size();
    auto drawn = [&] { return !eventsSince(before, "quiz").empty(); };
    // A timeout gives -1, which fails the callers' checks: it is not above 1.0 and lies far from
    // both the usual time and a tenth of it.
    if (!runner.advanceUntil(drawn, 10)) return -1;
    return runner.now() - start;
  }

  static constexpr float kStageY = 400;  // over the text panel's top border (cy - 7.5)
  // With cy at 284 the border lies at 276.5, so 240 is 36.5 below it and 400 is 123.5 above.
  static constexpr float kPanelY = 240;
};

TEST_F(ReadingComfortTest, OnlyAPageReadBeforeHurriesAndThenAtTenTimes) {
  PlayScene* play = nullptr;
  const double usual = openingSeconds(play, nullptr);
  // The table needs a long reference: at 1.0 s a tenth is 0.1 s, and the gap of 0.9 s cannot be
  // mistaken for the one-frame tolerance.
  ASSERT_GT(usual, 1.0);
  director()->reset();

  enum class Hold { None, Stage, Panel, Space };
  const struct {
    const char* what;
    bool read;
    bool skipSetting;
    Hold hold;
    bool fast;
  } rows[] = {
      {"unread, with the setting", false, true, Hold::None, false},
      {"unread, a finger on the stage", false, false, Hold::Stage, false},
      {"read, nothing", true, false, Hold::None, false},
      {"read, with the setting", true, true, Hold::None, true},
      {"read, a finger on the stage", true, false, Hold::Stage, true},
      {"read, Space held", true, false, Hold::Space, true},
      {"read, a finger on the text panel", true, false, Hold::Panel, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Written in each row, false as well as true, so that neither an earlier row nor an earlier
    // visit decides whether the page counts as read.
    UserDefault::getInstance()->setBoolForKey("read_shibuya_0", row.read);
    app.setComfort(Comfort::SkipReadStagings, row.skipSetting);
    const double seconds = openingSeconds(play, [&] {
      if (row.hold == Hold::Stage) runner.touchDown(Vec2(160, kStageY));
      if (row.hold == Hold::Panel) runner.touchDown(Vec2(160, kPanelY));
      if (row.hold == Hold::Space) runner.keyDown(KeyEvent{Key::Space});
    });
    EXPECT_NEAR(seconds, row.fast ? usual / 10 : usual, kFrame);
    EXPECT_EQ(play->pageWasRead(), row.read);
    // The finger or key is still down here; the release follows below. The scale has therefore
    // gone back because the text came, not because the hold ended.
    EXPECT_EQ(timeScale(), 1.0f) << "the page waits for its choice at normal speed";
    if (row.hold == Hold::Space) runner.keyUp(KeyEvent{Key::Space});
    if (row.hold == Hold::Stage || row.hold == Hold::Panel) runner.touchUp(Vec2(160, kStageY));
    director()->reset();
  }
}

TEST_F(ReadingComfortTest, BackToNormalSpeedOnReleasePageChangeAndSceneChange) {
  const struct {
    const char* what;
    std::function<void(PlayScene*)> end;
  } rows[] = {
      {"the finger lifted", [this](PlayScene*) { runner.touchUp(Vec2(160, kStageY)); }},
      {"a page not read yet",
       [](PlayScene* play) {
         // Only page 0 is marked read in this test, so the jump to page 5 leaves the fast page
         // while the finger stays down.
         play->setQuiz("shibuya", 5);
         play->drawSituation();
       }},
      {"another scene", [this](PlayScene*) { app.showTitle(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    UserDefault::getInstance()->setBoolForKey("read_shibuya_0", true);
    PlayScene* play = enter(Situation::Shibuya);
    runner.touchDown(Vec2(160, kStageY));
    // At ten times the speed, 0.05 s covers about half a second of staging, so the opening of more
    // than a second is still running when the scale is read.
    runner.advance(0.05);
    ASSERT_EQ(timeScale(), 10.0f);
    // Marked after the speed-up, so the one event expected below is the return to 1.
    const size_t before = trace.events.size();
    row.end(play);
    runner.stepFrames(1);
    EXPECT_EQ(timeScale(), 1.0f);
    const auto told = eventsSince(before, "timescale");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].fields["value"].asReal(), 1.0);
    runner.advance(2);
    EXPECT_EQ(timeScale(), 1.0f) << "a finger still down does not hurry what follows";
    runner.touchUp(Vec2(160, kStageY));
    director()->reset();
  }
}

TEST_F(ReadingComfortTest, HighContrastAndLargerTextChangeThePageTextAndTheOptions) {
  const Color3B blue(34, 164, 255), dark = widget_style::kTextDark;
  const struct {
    bool contrast, large;
    Color3B colour;
    // Larger text is 1.25 times the size: 14 becomes 17.5 and 12 becomes 15. centreY is an offset
    // from 284, so the text's centre moves from 244 down to 224.25.
    float textSize, optionSize, centreY;
  } rows[] = {
      {false, false, blue, 14.0f, 12.0f, -40.0f},
      {true, false, dark, 14.0f, 12.0f, -40.0f},
      {false, true, blue, 17.5f, 15.0f, -59.75f},
      {true, true, dark, 17.5f, 15.0f, -59.75f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.contrast ? "contrast" : "-") + (row.large ? " large" : " -"));
    app.setComfort(Comfort::HighContrast, row.contrast);
    app.setComfort(Comfort::LargeText, row.large);
    PlayScene* play = enter(Situation::Shibuya);
    ASSERT_TRUE(runner.advanceUntil([&] { return !eventsSince(0, "quiz").empty(); }, 10));
    const Label* text = nullptr;
    std::vector<UIButtonOption*> options;
    for (const auto& child : play->getChildren()) {
      if (auto* label = dynamic_cast<Label*>(child.get())) text = label;
      // rfind from position 0 can match only at the start, so this is a prefix test that leaves
      // out buttons with other names.
      if (auto* option = dynamic_cast<UIButtonOption*>(child.get()))
        if (option->getName().rfind("option_", 0) == 0) options.push_back(option);
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getColor(), row.colour);
    EXPECT_EQ(text->getStyle().fontSize, row.textSize);
    EXPECT_EQ(text->getPositionY(), 284 + row.centreY);
    ASSERT_EQ(options.size(), 2u);
    for (UIButtonOption* option : options) {
      EXPECT_EQ(option->getLabel()->getColor(), row.colour);
      EXPECT_EQ(option->getLabel()->getStyle().fontSize, row.optionSize);
      EXPECT_EQ(option->getMenuItem()->getChildByTag(comfort_style::kOutlineTag) != nullptr,
                row.contrast);
    }
    // The wait above looks from event 0, so a quiz event left from this row would end the next
    // row's wait at once.
    trace.events.clear();
    director()->reset();
  }
}

}  // namespace
}  // namespace playtest
