// Self-voicing: what the game says of a page, a pop-up and the focus, when it cuts itself off,
// the V key, and the music making way for the voice. The voice is a fake on the virtual clock;
// its finishes come back through the director's task queue as a real one's do.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/SelfVoicing.h"
#include "engine/platform/speech/Speech.h"
#include "tests/play/PlayTestFixture.h"

namespace playtest {
namespace {

// What the fake voice was asked, shared with the test after the engine took the voice.
struct Heard {
  SpeechBackend::Finished finished;
  // Every utterance whose finish the voice has not told yet, cut off or not.
  std::vector<uint64_t> unfinished;
  int cancels = 0;
};

class FakeVoice : public SpeechBackend {
 public:
  explicit FakeVoice(std::shared_ptr<Heard> heard) : heard_(std::move(heard)) {}
  void setFinished(Finished finished) override { heard_->finished = std::move(finished); }
  bool speak(uint64_t id, const std::string&) override {
    heard_->unfinished.push_back(id);
    return true;
  }
  void cancel() override { ++heard_->cancels; }

 private:
  std::shared_ptr<Heard> heard_;
};

class SelfVoicingTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    writeSimpleStory("start", 13, "home");
    Speech::getInstance()->setBackend(std::make_unique<FakeVoice>(heard),
                                      &director()->getTaskQueue());
    self_voicing::install();
  }
  void TearDown() override {
    Speech::destroyInstance();
    PlayTest::TearDown();
  }

  // The start's opening, then its page 9 (a page without a staging of its own) drawn.
  PlayScene* atPage9() {
    PlayScene* play = enter(Situation::Start);
    runner.advance(5);
    mark = trace.events.size();
    EXPECT_GE(timeToText(play, "start", 9), 0);
    return play;
  }
  // The speech events since the mark: each text, or "<stop>".
  std::vector<std::string> spoken() {
    std::vector<std::string> out;
    for (const auto& e : eventsSince(mark, "speech"))
      out.push_back(e.fields["stop"].isNull() ? e.fields["text"].asString() : "<stop>");
    return out;
  }
  void press(Key key) {
    director()->keyPressed(KeyEvent{key});
    director()->keyReleased(KeyEvent{key});
  }
  // The music volume the sound device was last given.
  static float deviceMusicVolume() {
    auto* device = static_cast<RecordingAudioDevice*>(AudioEngine::getInstance()->device());
    float volume = -1.0f;
    for (const AudioOperation& op : device->operations()) {
      if (op.op == AudioOp::SetMusicVolume) volume = op.volume;
    }
    return volume;
  }
  // The voice tells the end of everything it was given; the game hears of it in the next
  // frame.
  void voiceFallsSilent() {
    for (uint64_t id : heard->unfinished)
      heard->finished(id);
    heard->unfinished.clear();
    runner.stepFrames(1);
  }
  // The name of the control the focus went to last, since the mark.
  std::string lastFocus() {
    const auto focus = eventsSince(mark, "focus");
    return focus.empty() || focus.back().fields["name"].isNull()
               ? ""
               : focus.back().fields["name"].asString();
  }

  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
  size_t mark = 0;
};

TEST_F(SelfVoicingTest, APageIsReadTextFirstThenItsOptionsLeftToRight) {
  app.setComfort(Comfort::SelfVoicing, true);
  atPage9();
  EXPECT_EQ(spoken(), (std::vector<std::string>{"<stop>", "start 9", "1：左", "2：右"}));
}

TEST_F(SelfVoicingTest, NothingIsSaidWhileTheSettingIsOff) {
  atPage9();
  press(Key::Tab);     // shows the focus on the left option
  press(Key::Escape);  // the quit question
  runner.advance(1);
  press(Key::Left);
  ASSERT_EQ(lastFocus(), "alert_0");
  EXPECT_TRUE(spoken().empty());
  EXPECT_TRUE(heard->unfinished.empty());
}

TEST_F(SelfVoicingTest, ANewPageCutsOffTheLastOne) {
  app.setComfort(Comfort::SelfVoicing, true);
  PlayScene* play = atPage9();
  const int cancelsBefore = heard->cancels;
  mark = trace.events.size();
  ASSERT_GE(timeToText(play, "start", 10), 0);
  EXPECT_EQ(spoken(), (std::vector<std::string>{"<stop>", "start 10", "1：左", "2：右"}));
  EXPECT_EQ(heard->cancels, cancelsBefore + 1);
}

TEST_F(SelfVoicingTest, APopUpSaysItsMessageAndButtonsThenTheFocusedOne) {
  app.setComfort(Comfort::SelfVoicing, true);
  atPage9();
  press(Key::Tab);  // the keyboard is in use: the focus shows on the left option
  mark = trace.events.size();
  press(Key::Escape);
  runner.advance(1);
  EXPECT_EQ(spoken(), (std::vector<std::string>{"结束吗？", "是", "否", "否"}));

  // Walking the focus cuts off what is being said and names where it is now.
  mark = trace.events.size();
  press(Key::Left);
  EXPECT_EQ(spoken(), (std::vector<std::string>{"<stop>", "是"}));
}

TEST_F(SelfVoicingTest, TheFocusShownOnAPageIsNamedAfterThePage) {
  app.setComfort(Comfort::SelfVoicing, true);
  atPage9();
  mark = trace.events.size();
  press(Key::Tab);
  EXPECT_EQ(spoken(), (std::vector<std::string>{"左"}));
}

TEST_F(SelfVoicingTest, VTurnsTheSettingOverStoresItAndSaysWhichItIs) {
  atPage9();
  press(Key::V);
  EXPECT_TRUE(app.getComfort(Comfort::SelfVoicing));
  EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("self_voicing", false));
  press(Key::V);
  EXPECT_FALSE(app.getComfort(Comfort::SelfVoicing));
  EXPECT_EQ(spoken(), (std::vector<std::string>{"朗读开", "<stop>", "朗读关"}));
}

struct DuckCase {
  bool sound;
  float ducked, restored;  // the music's volume on the device
};

class SelfVoicingDuckTest : public SelfVoicingTest,
                            public ::testing::WithParamInterface<DuckCase> {};

TEST_P(SelfVoicingDuckTest, TheMusicMakesWayWhileTheVoiceSpeaksAndComesBack) {
  const DuckCase& c = GetParam();
  app.setSound(c.sound);
  app.setComfort(Comfort::SelfVoicing, true);
  atPage9();
  EXPECT_TRUE(Speech::getInstance()->isSpeaking());
  EXPECT_FLOAT_EQ(deviceMusicVolume(), c.ducked);
  voiceFallsSilent();
  EXPECT_FALSE(Speech::getInstance()->isSpeaking());
  EXPECT_FLOAT_EQ(deviceMusicVolume(), c.restored);
  // What the game set is untouched throughout.
  EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), c.sound ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, SelfVoicingDuckTest,
                         ::testing::Values(DuckCase{true, 0.3f, 1.0f}, DuckCase{false, 0.0f, 0.0f}),
                         [](const auto& info) { return info.param.sound ? "On" : "Off"; });

TEST_F(SelfVoicingTest, ACutOffVoiceNeverLeavesTheMusicDown) {
  app.setComfort(Comfort::SelfVoicing, true);
  PlayScene* play = atPage9();
  play->setQuiz("start", 10);  // cancels; the voice's late finishes change nothing
  EXPECT_FLOAT_EQ(deviceMusicVolume(), 1.0f);
  voiceFallsSilent();
  EXPECT_FLOAT_EQ(deviceMusicVolume(), 1.0f);
}

}  // namespace
}  // namespace playtest
