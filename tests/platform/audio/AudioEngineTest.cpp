// The audio engine's decisions, seen through the recording device and the trace.

#include "engine/platform/audio/AudioEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Trace.h"
#include "engine/platform/audio/RecordingAudioDevice.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Every name exists under res/ except those starting with "absent".
std::string resolveInTestPackage(const std::string& name) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. "absent.ogg" gives an empty string, meaning not found, and "click.ogg" gives
  // "res/click.ogg".
  return name.rfind("absent", 0) == 0 ? std::string() : "res/" + name;
}

// Gives each test a fresh engine with a recording device, a recorded trace and a clock set by
// hand. The engine is a process-wide instance, so TearDown destroys it to keep volumes and loaded
// sounds out of the next test.
class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Trace::setSink(&trace_);
    audio_ = AudioEngine::getInstance();
    device_ = installRecordingDevice();
    audio_->setFileResolver(resolveInTestPackage);
  }

  void TearDown() override {
    // The engine goes first, while the sink and the clock that its device reads still exist. The
    // sink is a member of the fixture and must be detached before the fixture is destroyed.
    AudioEngine::destroyInstance();
    Trace::setSink(nullptr);
  }

  // Hands the device to the engine, which owns it from then on. The returned pointer is good only
  // until the engine gets another device or is destroyed.
  RecordingAudioDevice* installRecordingDevice() {
    // The clock reads now_ at each call, so a test can move time on between two operations.
    auto device = std::make_unique<RecordingAudioDevice>([this] { return now_; });
    RecordingAudioDevice* raw = device.get();
    audio_->setDevice(std::move(device));
    raw->clearOperations();  // the volumes every new device is given
    trace_.events.clear();
    return raw;
  }

  // `bgm {"op":"stop","file":"title.mp3"}` for each traced event of the given kinds.
  std::vector<std::string> traced(const std::vector<std::string>& kinds) const {
    // Events stay in the order they happened, whatever the order of the kinds asked for.
    std::vector<std::string> lines;
    for (const auto& event : trace_.events) {
      for (const auto& kind : kinds) {
        if (event.kind == kind) lines.push_back(kind + " " + toJson(event.fields));
      }
    }
    return lines;
  }

  RecordingTraceSink trace_;
  AudioEngine* audio_ = nullptr;
  RecordingAudioDevice* device_ = nullptr;
  double now_ = 0.0;
};

// A script to run on the engine and the exact device calls it must cause, in order.
struct DeviceCallsCase {
  const char* name;
  std::function<void(AudioEngine&)> script;
  std::vector<std::string> expected;
};

// Keeps the case's name, not its bytes, in test listings.
void PrintTo(const DeviceCallsCase& c, std::ostream* out) {
  *out << c.name;
}

class AudioEngineDeviceCallsTest : public AudioEngineTest,
                                   public ::testing::WithParamInterface<DeviceCallsCase> {};

TEST_P(AudioEngineDeviceCallsTest, ReachTheDeviceAsExpected) {
  GetParam().script(*audio_);
  // Compares the complete list, so one call too many fails just like a missing one.
  EXPECT_EQ(device_->describeOperations(), GetParam().expected);
}

// The fixture has already cleared the volume calls a new device receives, so an empty list means
// the script sent nothing at all.
const DeviceCallsCase kDeviceCallsCases[] = {
    {"EffectIsLoadedOnceThenCached",
     [](AudioEngine& a) {
       a.playEffect("click.ogg");
       a.playEffect("click.ogg");
     },
     {"loadEffect res/click.ogg", "playEffect res/click.ogg", "playEffect res/click.ogg"}},
    {"PreloadedEffectIsNotLoadedAgain",
     [](AudioEngine& a) {
       a.preloadEffect("click.ogg");
       a.preloadEffect("click.ogg");
       a.playEffect("click.ogg");
     },
     {"loadEffect res/click.ogg", "playEffect res/click.ogg"}},
    {"UnloadedEffectIsLoadedAgain",
     [](AudioEngine& a) {
       a.playEffect("click.ogg");
       a.unloadEffect("click.ogg");
       // The second unload finds nothing loaded any more and sends nothing.
       a.unloadEffect("click.ogg");
       a.playEffect("click.ogg");
     },
     {"loadEffect res/click.ogg", "playEffect res/click.ogg", "unloadEffect res/click.ogg",
      "loadEffect res/click.ogg", "playEffect res/click.ogg"}},
    {"UnloadingAnEffectNeverLoadedDoesNothing",
     [](AudioEngine& a) { a.unloadEffect("click.ogg"); },
     {}},
    {"StopAllEffectsReachesTheDevice",
     [](AudioEngine& a) { a.stopAllEffects(); },
     {"stopAllEffects"}},
    {"MusicThroughPauseResumeStop",
     [](AudioEngine& a) {
       // The names the device sees are the resolved paths, not the names the game passes in.
       a.playBackgroundMusic("title.mp3", true);
       a.pauseBackgroundMusic();
       a.resumeBackgroundMusic();
       a.stopBackgroundMusic();
     },
     {"loadMusic res/title.mp3", "playMusic res/title.mp3", "pauseMusic", "resumeMusic",
      "stopMusic"}},
    {"MusicCallsThatChangeNothingAreDropped",
     [](AudioEngine& a) {
       // With no track started, none of these three calls has anything to act on.
       a.pauseBackgroundMusic();
       a.resumeBackgroundMusic();
       a.stopBackgroundMusic();
       a.playBackgroundMusic("title.mp3", true);
       // Dropped as well, because the track is playing and not paused.
       a.resumeBackgroundMusic();
     },
     {"loadMusic res/title.mp3", "playMusic res/title.mp3"}},
    {"PreloadedMusicIsLoadedOnce",
     [](AudioEngine& a) {
       a.preloadBackgroundMusic("title.mp3");
       a.playBackgroundMusic("title.mp3", true);
       // Asking for the playing track again starts it again, with neither a stop nor a second
       // load.
       a.playBackgroundMusic("title.mp3", true);
     },
     {"loadMusic res/title.mp3", "playMusic res/title.mp3", "playMusic res/title.mp3"}},
    {"MissingSoundsNeverReachTheDevice",
     [](AudioEngine& a) {
       // The resolver returns an empty path for these names, so neither a load nor a play is
       // attempted.
       a.preloadEffect("absent.ogg");
       a.playEffect("absent.ogg");
       a.preloadBackgroundMusic("absent.mp3");
       a.playBackgroundMusic("absent.mp3", false);
     },
     {}},
    {"MissingTrackStopsTheCurrentOne",
     [](AudioEngine& a) {
       a.playBackgroundMusic("title.mp3", true);
       // The missing track cannot start, but the request still ends the one that was playing.
       a.playBackgroundMusic("absent.mp3", false);
     },
     {"loadMusic res/title.mp3", "playMusic res/title.mp3", "stopMusic"}},
    {"UnchangedVolumesAreNotSentAgain",
     [](AudioEngine& a) {
       // Effects start at 1.0, so this is no change. Next 0.5 is sent once and its repeat dropped.
       // The music volume 3.0 is clamped to 1.0, the value it already has, and is dropped too. One
       // call remains out of four.
       a.setEffectsVolume(1.0f);
       a.setEffectsVolume(0.5f);
       a.setEffectsVolume(0.5f);
       a.setBackgroundMusicVolume(3.0f);
     },
     {"setEffectsVolume"}},
};

// The case name becomes part of the test name, so it must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AudioScripts, AudioEngineDeviceCallsTest,
                         ::testing::ValuesIn(kDeviceCallsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioEngineTest, RecordsTimeVolumeLoopAndPlaybackSettings) {
  now_ = 1.5;
  audio_->setEffectsVolume(0.5f);
  audio_->setBackgroundMusicVolume(0.25f);
  now_ = 2.0;
  audio_->playEffect("click.ogg", true, 1.5f, -0.25f, 0.8f);
  audio_->playBackgroundMusic("ending.mp3", false);

  const auto& ops = device_->operations();
  // Two volume changes come first, then a load and a play for the effect, then a load and a play
  // for the music. That puts the effect's play at index 3 and the music's at 5.
  ASSERT_EQ(ops.size(), 6u);
  EXPECT_EQ(ops[0].time, 1.5);
  const AudioOperation& effect = ops[3];
  EXPECT_EQ(effect.describe(), "playEffect res/click.ogg");
  EXPECT_EQ(effect.time, 2.0);
  // The effects volume and the gain are recorded separately; multiplied together they would be
  // 0.4.
  EXPECT_FLOAT_EQ(effect.volume, 0.5f);
  EXPECT_TRUE(effect.loop);
  EXPECT_FLOAT_EQ(effect.pitch, 1.5f);
  EXPECT_FLOAT_EQ(effect.pan, -0.25f);
  EXPECT_FLOAT_EQ(effect.gain, 0.8f);
  const AudioOperation& music = ops[5];
  EXPECT_EQ(music.describe(), "playMusic res/ending.mp3");
  EXPECT_FLOAT_EQ(music.volume, 0.25f);
  // The loop flag is kept for each sound: the effect loops while this track does not.
  EXPECT_FALSE(music.loop);
}

TEST(AudioRecordingDeviceTest, StampsTheTraceTimeWithoutAClockOfItsOwn) {
  // Created without a clock, so operations are stamped with the time of the trace.
  RecordingAudioDevice device;
  Trace::setTime(3.25);
  device.stopAllEffects();
  // The trace time is shared by the whole process, so it is put back for the tests that follow.
  Trace::setTime(0.0);
  ASSERT_EQ(device.operations().size(), 1u);
  EXPECT_EQ(device.operations()[0].time, 3.25);
}

TEST(AudioRecordingDeviceTest, KeepsTheLatestOperationsWithinItsCapacity) {
  double now = 0.0;
  // Room for three operations. Of the ten plays below, 0 to 6 are dropped, which makes 7, and 7 to
  // 9 are kept with their own times.
  RecordingAudioDevice device([&now] { return now; }, 3);
  for (int i = 0; i < 10; ++i) {
    now = i;
    device.playEffect("e" + std::to_string(i) + ".ogg", EffectPlayback{});
  }
  EXPECT_THAT(device.describeOperations(),
              ElementsAre("playEffect e7.ogg", "playEffect e8.ogg", "playEffect e9.ogg"));
  EXPECT_EQ(device.operations().front().time, 7.0);
  EXPECT_EQ(device.operations().back().time, 9.0);
  EXPECT_EQ(device.droppedOperations(), 7u);

  device.clearOperations();
  // Clearing also restarts the count of dropped operations.
  EXPECT_EQ(device.droppedOperations(), 0u);
  device.stopAllEffects();
  EXPECT_THAT(device.describeOperations(), ElementsAre("stopAllEffects"));
}

// A headless play loop asks for a sound every few seconds for as long as it runs.
TEST(AudioRecordingDeviceTest, ALongRunKeepsTheSameSizeAndTheSameAnswers) {
  RecordingAudioDevice device;
  const size_t kept = RecordingAudioDevice::kDefaultCapacity;
  constexpr size_t kPlays = 50000;
  device.playMusic("res/title.mp3", true);
  unsigned lastHandle = 0;
  for (size_t i = 0; i < kPlays; ++i) {
    lastHandle = device.playEffect("res/click.ogg", EffectPlayback{});
    // Checked after every play, so even a brief growth beyond the capacity would be caught.
    ASSERT_LE(device.operations().size(), kept);
  }
  device.setEffectsVolume(0.5f);

  EXPECT_EQ(device.operations().size(), kept);
  // The 2 stands for the playMusic before the loop and the setEffectsVolume after it.
  EXPECT_EQ(device.droppedOperations(), kPlays + 2 - kept);
  EXPECT_EQ(device.operations().back().describe(), "setEffectsVolume");
  EXPECT_EQ(device.operations().back().volume, 0.5f);
  EXPECT_EQ(device.operations()[kept - 2].describe(), "playEffect res/click.ogg");
  // Handles count up from 1, one per play, and do not depend on how many operations are still
  // held.
  EXPECT_EQ(lastHandle, kPlays);
  // The state the engine asks about is not part of what is let go.
  EXPECT_TRUE(device.isMusicPlaying());
}

TEST(AudioRecordingDeviceTest, KeepsAtLeastOneOperation) {
  // A capacity of 0 is raised to 1, so the second operation pushes out the first.
  RecordingAudioDevice device({}, 0);
  device.stopAllEffects();
  device.stopMusic();
  EXPECT_EQ(device.capacity(), 1u);
  EXPECT_THAT(device.describeOperations(), ElementsAre("stopMusic"));
}

TEST_F(AudioEngineTest, MissingSoundIsReportedOncePerNameAndStaysSilent) {
  // 0 is the handle for a sound that did not start.
  EXPECT_EQ(audio_->playEffect("absent.ogg"), 0u);
  EXPECT_EQ(audio_->playEffect("absent.ogg"), 0u);
  audio_->preloadEffect("absent.ogg");
  audio_->playBackgroundMusic("absent.mp3", true);
  audio_->playBackgroundMusic("absent.mp3", true);

  // The kinds se and bgm are asked for too, which shows that a missing sound leaves no play event.
  // The five calls give two reports, one per name.
  EXPECT_THAT(traced({"missing", "se", "bgm"}),
              ElementsAre(R"(missing {"file":"absent.ogg"})", R"(missing {"file":"absent.mp3"})"));
  const auto warnings = trace_.ofKind("warn");
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_THAT(warnings[0].fields["msg"].asString(), HasSubstr("absent.ogg"));
  EXPECT_THAT(warnings[1].fields["msg"].asString(), HasSubstr("absent.mp3"));
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MissingSoundIsLookedUpAgainLater) {
  audio_->playEffect("absent.ogg");
  // Now every name resolves. Only the report is limited to once per name; the failed lookup is not
  // remembered, so the next play finds the file and loads it from the new path.
  audio_->setFileResolver([](const std::string& name) { return "update/" + name; });
  EXPECT_NE(audio_->playEffect("absent.ogg"), 0u);
  EXPECT_THAT(device_->describeOperations(),
              ElementsAre("loadEffect update/absent.ogg", "playEffect update/absent.ogg"));
}

TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRange) {
  // The values kept are 0, 0.25 and 1, which a float holds exactly, so plain equality works below.
  // The last row follows one that left 1.0, so it has to make a real change.
  const struct {
    float given;
    float kept;
  } cases[] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    audio_->setBackgroundMusicVolume(c.given);
    audio_->setEffectsVolume(c.given);
    EXPECT_EQ(audio_->getBackgroundMusicVolume(), c.kept);
    EXPECT_EQ(audio_->getEffectsVolume(), c.kept);
  }
}

TEST_F(AudioEngineTest, VolumeChangesAreTracedWithBothVolumes) {
  audio_->setBackgroundMusicVolume(0.3f);
  audio_->setEffectsVolume(0.0f);
  audio_->setEffectsVolume(-1.0f);  // still 0: no change, no event
  // Each event carries both volumes, including the one that did not change: the first still shows
  // se at its initial 1.
  EXPECT_THAT(traced({"volume"}),
              ElementsAre(R"(volume {"bgm":0.3,"se":1})", R"(volume {"bgm":0.3,"se":0})"));
}

TEST_F(AudioEngineTest, VolumeZeroMutesButNothingStops) {
  audio_->playBackgroundMusic("title.mp3", true);
  audio_->setBackgroundMusicVolume(0.0f);
  audio_->setEffectsVolume(0.0f);

  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  // Muted is not missing: the effect still gets a handle, reaches the device with volume 0 and is
  // traced like an audible one.
  EXPECT_NE(audio_->playEffect("click.ogg"), 0u);
  EXPECT_EQ(device_->operations().back().describe(), "playEffect res/click.ogg");
  EXPECT_EQ(device_->operations().back().volume, 0.0f);
  EXPECT_THAT(traced({"se"}), ElementsAre(R"(se {"file":"click.ogg"})"));
}

TEST_F(AudioEngineTest, MusicAndEffectsAreTraced) {
  audio_->playBackgroundMusic("title.mp3", true);
  audio_->playEffect("click.ogg");
  audio_->pauseBackgroundMusic();
  audio_->resumeBackgroundMusic();
  audio_->stopBackgroundMusic();
  audio_->playBackgroundMusic("ending.mp3", false);

  // Pause, resume and stop take no file name, so the engine supplies the one it was last asked to
  // play. Asking for missing and warn as well shows that neither occurs.
  EXPECT_THAT(traced({"bgm", "se", "missing", "warn"}),
              ElementsAre(R"(bgm {"op":"play","file":"title.mp3","loop":true})",
                          R"(se {"file":"click.ogg"})", R"(bgm {"op":"pause","file":"title.mp3"})",
                          R"(bgm {"op":"resume","file":"title.mp3"})",
                          R"(bgm {"op":"stop","file":"title.mp3"})",
                          R"(bgm {"op":"play","file":"ending.mp3","loop":false})"));
}

TEST_F(AudioEngineTest, MusicIsPlayingUntilPausedOrFinished) {
  audio_->playBackgroundMusic("ending.mp3", false);
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->pauseBackgroundMusic();
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->resumeBackgroundMusic();
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());

  // Stands in for the track reaching its end, which the recording device does not do by itself.
  device_->finishMusic();
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  // Drops the play, pause and resume events, so that anything found below comes from after the
  // end.
  trace_.events.clear();
  audio_->pauseBackgroundMusic();  // a finished track has nothing left to pause or stop
  audio_->stopBackgroundMusic();
  EXPECT_THAT(traced({"bgm"}), IsEmpty());

  audio_->playBackgroundMusic("title.mp3", true);
  // A looping track has no end, so this changes nothing.
  device_->finishMusic();
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, ReplacingTheDeviceStopsMusicAndKeepsVolumes) {
  audio_->setBackgroundMusicVolume(0.5f);
  audio_->setEffectsVolume(0.25f);
  audio_->playBackgroundMusic("title.mp3", true);
  audio_->playEffect("click.ogg");
  trace_.events.clear();

  // Not installed through the helper, which would clear the volume calls this test looks at. It
  // also has no clock, as only the calls matter here.
  auto replacement = std::make_unique<RecordingAudioDevice>();
  RecordingAudioDevice* next = replacement.get();
  // From here on device_ refers to the replaced device and must not be used.
  audio_->setDevice(std::move(replacement));
  EXPECT_THAT(traced({"bgm"}), ElementsAre(R"(bgm {"op":"stop","file":"title.mp3"})"));
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());

  audio_->playEffect("click.ogg");
  const auto& ops = next->operations();
  // Two volumes, one load and one play. There is no music call: the track is stopped, not carried
  // over to the new device.
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0].describe(), "setMusicVolume");
  EXPECT_EQ(ops[0].volume, 0.5f);
  EXPECT_EQ(ops[1].describe(), "setEffectsVolume");
  EXPECT_EQ(ops[1].volume, 0.25f);
  // What the old device had loaded is gone with it.
  EXPECT_EQ(ops[2].describe(), "loadEffect res/click.ogg");
  EXPECT_EQ(ops[3].describe(), "playEffect res/click.ogg");
}

TEST_F(AudioEngineTest, WithoutDeviceTheGameSeesTheSameSoundState) {
  // With no device the engine has to keep the music state itself, so game code that asks for it
  // behaves the same.
  audio_->setDevice(nullptr);
  // The handle is 0 as for a missing sound, but the se event is still traced; the trace tells the
  // two apart.
  EXPECT_EQ(audio_->playEffect("click.ogg"), 0u);
  audio_->playEffect("absent.ogg");
  audio_->playBackgroundMusic("title.mp3", true);
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  EXPECT_THAT(traced({"se", "missing", "bgm"}),
              ElementsAre(R"(se {"file":"click.ogg"})", R"(missing {"file":"absent.ogg"})",
                          R"(bgm {"op":"play","file":"title.mp3","loop":true})"));
}

TEST_F(AudioEngineTest, DestroyedInstanceComesBackFresh) {
  EXPECT_EQ(AudioEngine::getInstance(), audio_);
  audio_->setEffectsVolume(0.5f);
  AudioEngine::destroyInstance();
  // The old pointer is no longer valid after destroyInstance(), so the fixture's copy is replaced.
  audio_ = AudioEngine::getInstance();
  // A new instance has no device until one is set, and both volumes are back at 1.0 although one
  // had been changed.
  EXPECT_EQ(audio_->device(), nullptr);
  EXPECT_EQ(audio_->getEffectsVolume(), 1.0f);
  EXPECT_EQ(audio_->getBackgroundMusicVolume(), 1.0f);
}

}  // namespace
}  // namespace engine
