// The ending scene on the virtual clock: its picture and text window on both heights, every
// phase at normal speed, the slide show's two series, the fast-forward finger, touches
// before and on the final picture, and the time scale never outliving the scene.

#include <cstdlib>

#include "engine/base/Random48.h"
#include "engine/runtime/Transition.h"
#include "native/CommonNative.h"
#include "native/RecordingHost.h"
#include "scenes/EndingScene.h"
#include "tests/play/PlayTestFixture.h"

namespace {

using namespace engine;
using engine::testing::kFrame;
// Half a frame of tolerance, so an event that comes a whole frame early or late already fails the
// check.
constexpr double kSameFrame = kFrame / 2;

// Normal-speed times of the phases, from the scene's entry.
constexpr double kStaffRollAt = 14.5;
// One second after the roll appears, 14.5 + 1, during which it stands still below the window.
constexpr double kRollMovesAt = 15.5;
// The travel takes 31 s (46.5 - 15.5) on both heights, since the distance is the same on both.
constexpr double kRollArrivesAt = 46.5;
// One second after arriving, the roll leaves the tree and "ending_fin.png" takes its place.
constexpr double kFinRisesAt = 47.5;
// The final picture joins the scene here, while "ending_fin.png" is still on its way up.
constexpr double kVelmoraAt = 53.0;
// 2.5 s after the final picture is added, the scene starts to accept a touch as leaving; with a
// finger held all along, the same point comes at 5.55 s of virtual time.
constexpr double kWaitingAt = 55.5;

// Gives an empty string for a null node, a node that is no sprite and a sprite without a texture,
// so callers can compare names without checking first.
std::string textureOf(const Node* node) {
  auto* sprite = dynamic_cast<const Sprite*>(node);
  return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
}

// Each test enters the ending on the fixture's virtual clock, steps it with the runner and reads
// the result from the nodes and from the trace. The stub builder and the recording host stand
// behind the scene, so leaving it and calling the native side leave something to check.
class EndingSceneTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    CommonNative::setHost(std::make_unique<RecordingHost>());
    // The next scenes are empty ones that carry only a name, so a test can tell where the ending
    // leads without building the real screens.
    app.setSceneBuilder([](SceneKind kind) -> Scene* {
      Scene* next = Scene::create();
      next->setName(kind == SceneKind::TrueEnd ? "TrueEndScene"
                    : kind == SceneKind::Fin   ? "ResultFinScene"
                                               : "OtherScene");
      return next;
    });
    writeTexts(8);
  }

  // The recording host stays set until the base has torn down, so calls made on the way out still
  // go to it.
  void TearDown() override {
    PlayTest::TearDown();
    CommonNative::setHost(nullptr);
  }

  // Replaces the file with texts for endings 0 to count - 1; an ending numbered count or higher
  // then has none. It must run before the scene is entered. The middle line of each text is a
  // full-width space, not an empty line.
  void writeTexts(int count) {
    ValueArray texts;
    for (int i = 0; i < count; ++i)
      texts.emplace_back("结局 " + std::to_string(i) + "\n　\n完");
    std::ofstream(folder / "ending.plist") << toXmlPropertyList(Value(texts));
  }

  // The ending must be set before the scene is created, as createScene takes no argument. The
  // layer is the first child of the scene, which the cast relies on, and the entry time is taken
  // after the scene starts so that elapsed() counts from there.
  EndingScene* enter(Ending ending) {
    app.currentEnding = ending;
    Scene* scene = EndingScene::createScene();
    director()->runWithScene(scene);
    entered = runner.now();
    return static_cast<EndingScene*>(scene->getChildren().front().get());
  }

  // A fresh engine (the fixture's content scale too) with a window of the given height.
  void restart(float height = 568) {
    // The reset comes first, then the size and the scale are set for the next scene. It leaves the
    // app alone, so cleared endings and the current ending carry over to the next entry.
    director()->reset();
    director()->setDesignResolutionSize(320, height);
    director()->setContentScaleFactor(2.0f);
  }

  // Virtual time since the entry.
  double elapsed() const { return runner.now() - entered; }

  float timeScale() { return director()->getScheduler().getTimeScale(); }

  // Looks only at direct children and returns the first match, or null if the layer has none.
  static Node* childWithTexture(Node* layer, const std::string& name) {
    for (const auto& child : layer->getChildren()) {
      if (textureOf(child.get()) == name) return child.get();
    }
    return nullptr;
  }

  // The curtain is the last full-screen colour layer; the backdrop is the first.
  static ColorLayer* curtain(Node* layer) {
    ColorLayer* found = nullptr;
    for (const auto& child : layer->getChildren()) {
      if (auto* colour = dynamic_cast<ColorLayer*>(child.get())) found = colour;
    }
    return found;
  }

  // Going through the whole count matters: the way to the true end opens when every ending is
  // cleared.
  void clearAllEndings() {
    for (int i = 0; i < kEndingCount; ++i)
      app.setClearedEnding(static_cast<Ending>(i));
  }

  // Null unless a fade is running at this moment, which makes it the condition to poll for the
  // start of a scene change.
  TransitionFade* fade() { return dynamic_cast<TransitionFade*>(director()->getRunningScene()); }

  // Set by enter() on the runner's clock; each new entry overwrites it.
  double entered = 0;
};

// On the shorter window everything shifts down by half of the lost height, (568 - 480) / 2 = 44.
// The label is a child of the text window, so its own shift from -240 to -284 comes on top of the
// window's shift from 0 to -44.
TEST_F(EndingSceneTest, PictureAndTextWindowFollowTheWindowHeight) {
  struct Row {
    float height;
    float windowY;
    float labelY;
  };
  for (const Row& row : {Row{568, 0, -240}, Row{480, -44, -284}}) {
    SCOPED_TRACE(row.height);
    restart(row.height);
    EndingScene* scene = enter(Ending::Fight);
    EXPECT_EQ(scene->getChildren()[0]->getContentSize(), Size(320, row.height));
    Node* picture = childWithTexture(scene, "ending_5.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), Vec2(160, row.height / 2));

    ClippingNode* window = scene->getTextWindow();
    EXPECT_EQ(window->getPosition(), Vec2(0, row.windowY));
    ASSERT_NE(window->getStencil(), nullptr);
    EXPECT_EQ(window->getStencil()->getContentSize(), Size(320, 220));
    // The stencil lies at the window's own origin, so the visible strip of 320 by 220 moves with
    // the window.
    EXPECT_EQ(window->getStencil()->getPosition(), Vec2(0, 0));

    Label* text = scene->getEndingLabel();
    EXPECT_EQ(text->getParent(), window);
    EXPECT_EQ(text->getString(), "结局 5\n　\n完");
    EXPECT_EQ(text->getPosition(), Vec2(160, row.labelY));
    EXPECT_EQ(text->getStyle().fontName, "Arial Rounded MT Bold");
    EXPECT_EQ(text->getStyle().fontSize, 16.0f);
    EXPECT_EQ(text->getStyle().dimensions, Size(300, 480));
    EXPECT_EQ(text->getStyle().horizontal, TextHAlignment::Center);
    EXPECT_EQ(text->getStyle().vertical, TextVAlignment::Center);
    EXPECT_EQ(text->getColor(), Color3B::white());
  }
  // The trace holds the labels of both rows; the last event belongs to the 480 row and has the
  // same text as the first.
  const auto labels = trace.ofKind("label");
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.back().fields["scene"].asString(), "EndingScene");
  EXPECT_EQ(labels.back().fields["name"].asString(), "ending_text");
  EXPECT_EQ(labels.back().fields["text"].asString(), "结局 5\n　\n完");
}

TEST_F(EndingSceneTest, PhasesRunOnTimeAtNormalSpeedOnBothHeights) {
  for (float height : {568.0f, 480.0f}) {
    SCOPED_TRACE(height);
    restart(height);
    // Marked before the entry, so the music and the host calls made while the scene is being built
    // count, and those of the previous height do not.
    const size_t before = trace.events.size();
    EndingScene* scene = enter(Ending::Robot);
    const float shift = height > 480 ? 0.0f : 44.0f;

    const auto music = eventsSince(before, "bgm");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].fields["op"].asString(), "play");
    EXPECT_EQ(music[0].fields["file"].asString(), "ending.mp3");
    EXPECT_FALSE(music[0].fields["loop"].asBool());
    const auto host = eventsSince(before, "host");
    ASSERT_EQ(host.size(), 2u);
    EXPECT_EQ(host[0].fields["method"].asString(), "trackView");
    EXPECT_EQ(host[0].fields["args"].asArray()[0].asString(), "ending_imp_robot");
    EXPECT_EQ(host[1].fields["args"],
              Value(ValueArray{Value("ending_imp"), Value("situation"), Value("robot")}));

    // The text scrolls from below the window to 400 in 14 s; the curtain falls over 13-14 s.
    ColorLayer* black = curtain(scene);
    // Half of the 14 s scroll has passed, so the text is halfway: (-240 + 400) / 2 = 80 on the
    // tall window, (-284 + 400) / 2 = 58 on the short one.
    runner.advance(7.0);
    EXPECT_NEAR(scene->getEndingLabel()->getPositionY(), (-240 - shift + 400) / 2, 0.5);
    // 12.9 s is just before the curtain starts and 14.1 s just after it is down, so the two checks
    // pin the fall from both sides.
    runner.advance(5.9);
    EXPECT_EQ(black->getOpacity(), 0);
    runner.advance(1.2);
    EXPECT_EQ(black->getOpacity(), 255);
    EXPECT_NEAR(scene->getEndingLabel()->getPositionY(), 400, 0.01);

    ASSERT_TRUE(runner.advanceUntil([&] { return scene->getStaffRollLabel() != nullptr; }, 2));
    EXPECT_NEAR(elapsed(), kStaffRollAt, kSameFrame);
    Label* roll = scene->getStaffRollLabel();
    const float half = roll->getContentSize().height / 2;
    EXPECT_EQ(roll->getString(), EndingScene::staffRollText());
    EXPECT_EQ(roll->getStyle().fontSize, 12.0f);
    EXPECT_EQ(roll->getStyle().dimensions, Size(160, 0));
    EXPECT_EQ(roll->getStyle().horizontal, TextHAlignment::Left);
    EXPECT_EQ(roll->getPosition(), Vec2(250, -shift - half));

    const float start = roll->getPositionY();
    // Stops one frame short of the second of waiting, the last moment at which the roll must still
    // be at its start.
    runner.advance(kRollMovesAt - kStaffRollAt - kFrame);
    EXPECT_EQ(roll->getPositionY(), start) << "the roll waits a second before it moves";
    // For 480 this is 480 + 44 + half, against a start of -44 - half, so the travel is 568 + 2 *
    // half, as it is for 568. Equal travel in equal time keeps the reading speed the same.
    const float top = height + shift + half;
    // The small slack lets the wait end even if the final position is off by a rounding error.
    ASSERT_TRUE(runner.advanceUntil([&] { return roll->getPositionY() >= top - 0.01f; }, 40));
    EXPECT_NEAR(elapsed(), kRollArrivesAt, kSameFrame);
    EXPECT_FLOAT_EQ(top - start, 568 + 2 * half) << "the same travel on both heights";

    ASSERT_TRUE(runner.advanceUntil([&] { return roll->getParent() == nullptr; }, 2));
    EXPECT_NEAR(elapsed(), kFinRisesAt, kSameFrame);
    Node* fin = childWithTexture(scene, "ending_fin.png");
    ASSERT_NE(fin, nullptr);
    const float finHalf = fin->getContentSize().height / 2;
    // It starts below the centre by 300 plus half its own height and ends above the top edge by
    // the same amount, so it crosses the whole window.
    EXPECT_EQ(fin->getPosition(), Vec2(160, height / 2 - (finHalf + 300)));

    ASSERT_TRUE(runner.advanceUntil(
        [&] { return scene->getChildByTag(EndingScene::kFinalPictureTag) != nullptr; }, 6));
    EXPECT_NEAR(elapsed(), kVelmoraAt, kSameFrame);
    ASSERT_TRUE(runner.advanceUntil([&] { return scene->isFinWaiting(); }, 3));
    EXPECT_NEAR(elapsed(), kWaitingAt, kSameFrame);
    EXPECT_EQ(scene->getChildByTag(EndingScene::kFinalPictureTag)->getPosition(),
              Vec2(160, height / 2));
    runner.advance(0.2);  // the rise of "ending_fin.png" ends at 47.6 + 8
    EXPECT_NEAR(fin->getPositionY(), height + finHalf + 300, 0.01) << "gone out at the top";
  }
}

// The two series share only the last slide: the even one reaches thum_14 by itself, while the odd
// one goes from thum_13 to thum_14 instead of to a fifteenth.
TEST_F(EndingSceneTest, SlideShowShowsOneSeriesOfEightEndingWithFourteen) {
  struct Row {
    bool even;
    std::vector<std::string> slides;
  };
  const std::vector<Row> rows = {
      {true,
       {"thum_0.png", "thum_2.png", "thum_4.png", "thum_6.png", "thum_8.png", "thum_10.png",
        "thum_12.png", "thum_14.png"}},
      {false,
       {"thum_1.png", "thum_3.png", "thum_5.png", "thum_7.png", "thum_9.png", "thum_11.png",
        "thum_13.png", "thum_14.png"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.even ? "even" : "odd");
    restart();
    EndingScene* scene = enter(Ending::Soccer);
    // A seed whose first draw is odd exactly when the even series is wanted.
    long seed = 1;
    // The seed is found with the C library's generator and then given to the engine's, so both
    // must yield the same first draw. It is set after the entry, and the choice of series has to
    // be the next draw.
    for (;; ++seed) {
      srand48(seed);
      if ((lrand48() % 2 == 1) == row.even) break;
    }
    engine::Random48::shared().setSeed(seed);

    ASSERT_TRUE(runner.advanceUntil(
        [&] { return scene->getChildByTag(EndingScene::kThumbnailTag) != nullptr; }, 15));
    Node* thumbnail = scene->getChildByTag(EndingScene::kThumbnailTag);
    EXPECT_EQ(thumbnail->getPosition(), Vec2(40 + 10, 284));
    std::vector<std::string> shown;
    std::vector<double> at;
    // The condition returns false on purpose, so the full 34 s run and every change of texture is
    // noted with its time. That reaches 48.5 s, well past the last slide at 14.5 + 4 * 7 = 42.5 s,
    // so an extra slide would show up as well.
    runner.advanceUntil(
        [&] {
          const std::string now = textureOf(thumbnail);
          if (shown.empty() || shown.back() != now) {
            shown.push_back(now);
            at.push_back(elapsed());
          }
          return false;
        },
        34);
    EXPECT_EQ(shown, row.slides);
    for (size_t i = 0; i < at.size(); ++i)
      EXPECT_NEAR(at[i], kStaffRollAt + 4.0 * i, kSameFrame) << "slide " << i;
    EXPECT_EQ(thumbnail->getOpacity(), 0) << "the last slide stays faded out";
  }
}

// The speed-up scales the scene's time but not the runner's clock, so elapsed() shows how much
// sooner a phase comes. A frame at tenfold speed covers ten frames of the scene, hence the wider
// tolerance of a whole frame.
TEST_F(EndingSceneTest, HeldFingerRunsTenTimesFasterAndLiftingRestoresNormalSpeed) {
  EndingScene* scene = enter(Ending::Idol);
  runner.touchDown(Vec2(100, 100));
  EXPECT_EQ(timeScale(), 10.0f);
  ASSERT_TRUE(runner.advanceUntil([&] { return scene->isFinWaiting(); }, 10));
  EXPECT_NEAR(elapsed(), kWaitingAt / 10, kFrame);
  // A finger that was already down when the final picture came to rest does not count as the touch
  // that leaves.
  EXPECT_EQ(director()->getRunningScene()->getChildren().front().get(), scene);
  runner.touchUp(Vec2(100, 100));
  EXPECT_EQ(timeScale(), 1.0f);

  // One second held (ten of the scene's), then normal speed: the staff roll 4.5 s later.
  restart();
  scene = enter(Ending::Idol);
  runner.hold(Vec2(100, 100), 1.0);
  EXPECT_EQ(timeScale(), 1.0f);
  ASSERT_TRUE(runner.advanceUntil([&] { return scene->getStaffRollLabel() != nullptr; }, 10));
  // The held second covers 10 of the 14.5 s and the other 4.5 s pass at normal speed, which gives
  // 5.5 s.
  EXPECT_NEAR(elapsed(), 1.0 + (kStaffRollAt - 10.0), kFrame);
}

TEST_F(EndingSceneTest, TouchesBeforeTheFinalPictureArrivesNeverLeave) {
  EndingScene* scene = enter(Ending::Home);
  // One touch in each stretch: the text scroll, the staff roll, the rise of "ending_fin.png", and
  // the final picture after it has been added but before it waits at 55.5 s.
  for (double at : {2.0, 20.0, 50.0, 54.0}) {
    SCOPED_TRACE(at);
    runner.advance(at - elapsed());
    runner.tap(Vec2(160, 284));
    runner.advance(1.0);
    EXPECT_EQ(director()->getRunningScene()->getChildren().front().get(), scene);
    EXPECT_EQ(timeScale(), 1.0f);
  }
  // The entry's play is the one music event; a stop, which comes with leaving, would be a second.
  EXPECT_TRUE(trace.ofKind("bgm").size() == 1u) << "the music was not stopped";
}

TEST_F(EndingSceneTest, TouchOnTheWaitingPictureLeadsToTheTrueEndOrTheFinResult) {
  struct Row {
    bool allCleared;
    const char* next;
    double leavesAfter;  // the picture's fade-out, or the one frame that applies the change
  };
  // The row with nothing cleared has to come first, since restart() does not undo
  // clearAllEndings().
  for (const Row& row : {Row{false, "ResultFinScene", 0.5}, Row{true, "TrueEndScene", kFrame}}) {
    SCOPED_TRACE(row.next);
    restart();
    if (row.allCleared) clearAllEndings();
    EndingScene* scene = enter(Ending::Heiwa);
    runner.advance(kWaitingAt + 0.1);
    ASSERT_TRUE(scene->isFinWaiting());
    Node* velmora = scene->getChildByTag(EndingScene::kFinalPictureTag);
    const size_t before = trace.events.size();
    const double touched = runner.now();
    // The touch is in a corner, far from the picture's centre, since a touch anywhere on the
    // screen counts.
    runner.tap(Vec2(10, 10));
    const auto music = eventsSince(before, "bgm");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].fields["op"].asString(), "stop");

    ASSERT_TRUE(runner.advanceUntil([&] { return fade() != nullptr; }, 2));
    EXPECT_NEAR(runner.now() - touched, row.leavesAfter, kSameFrame);
    EXPECT_EQ(fade()->getIncoming()->getName(), row.next);
    EXPECT_DOUBLE_EQ(fade()->getDuration(), 1.0);
    // On the way to the result the picture has faded out before the change starts; on the way to
    // the true end the change starts at once, with the picture still opaque.
    EXPECT_EQ(velmora->getOpacity(), row.allCleared ? 255 : 0);
  }
}

TEST_F(EndingSceneTest, TimeScaleNeverOutlivesACancelledTouchOrTheScene) {
  enter(Ending::Bodybuilder);
  runner.touchDown(Vec2(50, 50));
  ASSERT_EQ(timeScale(), 10.0f);
  director()->touchCancelled(0, Vec2(50, 50));
  EXPECT_EQ(timeScale(), 1.0f);

  // A second finger leaves the scene while the first is still down.
  restart();
  EndingScene* scene = enter(Ending::Bodybuilder);
  runner.touchDown(Vec2(50, 50), 0);
  ASSERT_TRUE(runner.advanceUntil([&] { return scene->isFinWaiting(); }, 10));
  // The first finger went down before the picture waited and so cannot leave; a new touch is
  // needed, and it comes while the first still keeps the time scale at 10.
  runner.touchDown(Vec2(60, 60), 1);
  ASSERT_TRUE(runner.advanceUntil([&] { return fade() != nullptr; }, 2));
  EXPECT_EQ(timeScale(), 1.0f) << "the change cancelled the first finger";
  // Longer than the 1 s fade, so the running scene is the next one itself and no longer the
  // transition.
  runner.advance(1.5);
  EXPECT_EQ(director()->getRunningScene()->getName(), "ResultFinScene");
  EXPECT_EQ(timeScale(), 1.0f);

  // Left with a finger down and no cancel (the engine shutting down): the scene's own leave
  // step reports the reset, which the scheduler's silent reset would not.
  restart();
  enter(Ending::Bodybuilder);
  runner.touchDown(Vec2(50, 50), 2);
  ASSERT_EQ(timeScale(), 10.0f);
  // Marked after the touch, so the event for the change to 10 is left out and just the reset to 1
  // remains.
  const size_t before = trace.events.size();
  restart();
  const auto scales = eventsSince(before, "timescale");
  ASSERT_EQ(scales.size(), 1u);
  EXPECT_EQ(scales[0].fields["value"].asReal(), 1.0);
}

TEST_F(EndingSceneTest, MissingEndingTextLeavesThePictureAloneAndSaysSo) {
  // Only endings 0 to 2 have a text now, while the one entered is number 5.
  writeTexts(3);
  EndingScene* scene = enter(Ending::Fight);
  EXPECT_EQ(scene->getEndingLabel()->getString(), "");
  std::vector<std::string> warnings;
  // Filtered by tag, so a warning from another part of the engine cannot change the count.
  for (const auto& e : trace.ofKind("warn")) {
    if (e.fields["tag"].asString() == "EndingScene") warnings.push_back(e.fields["msg"].asString());
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("ending.plist has no text for ending 5"), std::string::npos);
  // Without a text the phases still run to the end; 60 s leaves room for the usual 55.5.
  ASSERT_TRUE(runner.advanceUntil([&] { return scene->isFinWaiting(); }, 60));
}

TEST_F(EndingSceneTest, StaffRollIsTheCastInOrder) {
  const std::string roll = EndingScene::staffRollText();
  // rfind with position 0 tries only the very start, so this is a test for a prefix.
  EXPECT_EQ(roll.rfind("【CAST】\n　\n主演：亜玉丸男\n　\n■家\n　\n荒々しい猛犬\n", 0), 0u);
  const std::string tail = "　\n■東京タワー\n　\nコーンさん（ゆるキャラ）\nコリンさま\n";
  // Without this check a roll shorter than the tail would make the subtraction wrap around and
  // substr throw.
  ASSERT_GE(roll.size(), tail.size());
  EXPECT_EQ(roll.substr(roll.size() - tail.size()), tail);
  size_t lines = 0, headings = 0;
  for (size_t at = 0; (at = roll.find('\n', at)) != std::string::npos; ++at)
    ++lines;
  // Advancing by one byte lands inside the multi-byte mark, which is harmless: in UTF-8 the search
  // cannot match from the middle of a character.
  for (size_t at = 0; (at = roll.find("■", at)) != std::string::npos; ++at)
    ++headings;
  EXPECT_EQ(headings, 10u);
  // 2 + 30 + 28 = 60 lines. Each place has its heading and the blank lines before and after it;
  // the leading role above the first place is one of the 28 names.
  EXPECT_EQ(lines, 2 + 10 * 3 + 28u) << "the heading, ten places and 28 names";
}

}  // namespace
