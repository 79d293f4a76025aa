// The SDL_mixer device on SDL's dummy driver, with tiny sounds made by sox at build time.

#include "engine/platform/audio/SdlMixerDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/base/Trace.h"
#include "engine/platform/audio/AudioEngine.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

#ifdef AUDIO_FIXTURE_DIR
const char* const kFixtureDir = AUDIO_FIXTURE_DIR;
#else
const char* const kFixtureDir = nullptr;
#endif

// kFixtureDir must not be null here, since a std::string cannot be made from a null pointer; the
// skip in SetUp keeps test bodies from getting this far.
std::string fixture(const std::string& name) {
  return std::string(kFixtureDir) + "/" + name;
}

class AudioSdlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kFixtureDir) GTEST_SKIP() << "sox was not found at configure time: no sound fixtures";
    // No sound card on a build machine; the driver is read when the device starts audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  // This runs after a skipped test too. The engine is shared by the whole process, so an instance
  // left behind would hand its device and file resolver to the next test.
  void TearDown() override {
    AudioEngine::destroyInstance();
    Trace::setSink(nullptr);
  }
};

TEST_F(AudioSdlDeviceTest, OpensTheDriverItIsGiven) {
  SdlMixerDevice device;
  EXPECT_EQ(device.output(), SdlMixerDevice::Output::ChosenDriver);
}

TEST_F(AudioSdlDeviceTest, FallsBackToTheDummyDriverAndStillDecodes) {
  // The name replaces the one from SetUp, so it has to be set before the device is made. The next
  // test's SetUp puts dummy back.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlMixerDevice device;
  EXPECT_EQ(device.output(), SdlMixerDevice::Output::DummyFallback);
  EXPECT_TRUE(device.loadEffect(fixture("tone.ogg")));
  EXPECT_TRUE(device.loadMusic(fixture("tone.mp3")));
}

// How the first driver fares: it opens; SDL cannot start it; it starts and then cannot open
// (the disk driver writing into a folder that does not exist, as a driver without a sound
// card does).
struct OpeningCase {
  const char* name;
  const char* driver;
  SdlMixerDevice::Opening opening;
  SdlMixerDevice::Output output;
};

// GoogleTest finds this overload by argument type and prints the short name in reports instead of
// the bytes of the struct.
void PrintTo(const OpeningCase& c, std::ostream* out) {
  *out << c.name;
}

class AudioSdlOpeningTest : public AudioSdlDeviceTest,
                            public ::testing::WithParamInterface<OpeningCase> {
 protected:
  void SetUp() override {
    // A skip in the base returns from the base call only, so the lines below still run, but the
    // test body does not. The base sets the dummy driver, so the case's own driver has to be set
    // after it.
    AudioSdlDeviceTest::SetUp();
    setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-pathfork-folder/out.raw", 1);
  }
  void TearDown() override {
    unsetenv("SDL_DISKAUDIOFILE");
    AudioSdlDeviceTest::TearDown();
  }
};

TEST_P(AudioSdlOpeningTest, EndsOnTheExpectedOutputAndDecodes) {
  SdlMixerDevice device(GetParam().opening);
  // Nothing waits for a background opening here, so output() itself has to give the final answer,
  // and the loads after it must work on whichever driver was reached.
  EXPECT_EQ(device.output(), GetParam().output);
  EXPECT_TRUE(device.loadEffect(fixture("tone.ogg")));
  EXPECT_TRUE(device.loadMusic(fixture("tone.mp3")));
  EXPECT_FALSE(device.loadEffect(fixture("not-audio.ogg")));
}

TEST_P(AudioSdlOpeningTest, VolumesSetWhileOpeningReachTheMixer) {
  SdlMixerDevice device(GetParam().opening);
  // With Opening::InBackground these calls may come before the mixer is open. The volumes then
  // have to be kept and applied later, not lost.
  device.setMusicVolume(0.25f);
  device.setEffectsVolume(0.5f);
  EXPECT_FALSE(device.isMusicPlaying());
  ASSERT_TRUE(device.loadMusic(fixture("tone.mp3")));
  // Passing -1 only reads a volume. MIX_MAX_VOLUME is 128, so 0.25 must arrive as 32 and 0.5 as
  // 64. The load above comes first because the mixer is asked directly here and has to be open by
  // then.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
  ASSERT_TRUE(device.playMusic(fixture("tone.mp3"), true));
  EXPECT_TRUE(device.isMusicPlaying());
}

using Opening = SdlMixerDevice::Opening;
using Output = SdlMixerDevice::Output;
INSTANTIATE_TEST_SUITE_P(
    Drivers, AudioSdlOpeningTest,
    ::testing::Values(
        OpeningCase{"dummy_now", "dummy", Opening::Now, Output::ChosenDriver},
        OpeningCase{"dummy_in_background", "dummy", Opening::InBackground, Output::ChosenDriver},
        OpeningCase{"unknown_now", "no-such-driver", Opening::Now, Output::DummyFallback},
        OpeningCase{"unknown_in_background", "no-such-driver", Opening::InBackground,
                    Output::DummyFallback},
        OpeningCase{"cannot_open_now", "disk", Opening::Now, Output::DummyFallback},
        OpeningCase{"cannot_open_in_background", "disk", Opening::InBackground,
                    Output::DummyFallback}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

TEST_F(AudioSdlDeviceTest, ADeviceStillOpeningCanBeDropped) {
  // The destructor runs right after the constructor, perhaps with the opening still under way. The
  // test passes if that ends without a crash or a hang.
  SdlMixerDevice opening(SdlMixerDevice::Opening::InBackground);
}

struct DecodeCase {
  const char* file;
  bool decodes;
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
  *out << c.file;
}

class AudioSdlDecodeTest : public AudioSdlDeviceTest,
                           public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(AudioSdlDecodeTest, LoadsAsEffectAndAsMusic) {
  SdlMixerDevice device;
  const std::string path = fixture(GetParam().file);
  EXPECT_EQ(device.loadEffect(path), GetParam().decodes);
  EXPECT_EQ(device.loadMusic(path), GetParam().decodes);
}

INSTANTIATE_TEST_SUITE_P(AudioFiles, AudioSdlDecodeTest,
                         ::testing::Values(DecodeCase{"tone.ogg", true},
                                           DecodeCase{"tone.mp3", true},
                                           DecodeCase{"not-audio.ogg", false},
                                           DecodeCase{"no-such-file.ogg", false}),
                         [](const auto& info) {
                           std::string name = info.param.file;  // test names: [A-Za-z0-9_]
                           // Each character other than a letter or digit becomes an underscore:
                           // no-such-file.ogg turns into no_such_file_ogg. The cast matters
                           // because isalnum is undefined for negative char values.
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST_F(AudioSdlDeviceTest, EffectsPlayAtTheirGainOnAnyPan) {
  SdlMixerDevice device;
  ASSERT_TRUE(device.loadEffect(fixture("tone.ogg")));
  // 4.0 lies outside the -1 to 1 range of the others and NaN is no number at all, yet both must
  // still play at the asked gain.
  for (float pan : {-1.0f, -0.5f, 0.0f, 0.7f, 1.0f, 4.0f, std::nanf("")}) {
    SCOPED_TRACE(pan);
    EffectPlayback playback;
    playback.loop = true;  // a looping effect cannot finish before it is looked at
    playback.pan = pan;
    playback.gain = 0.5f;
    const unsigned handle = device.playEffect(fixture("tone.ogg"), playback);
    ASSERT_NE(handle, 0u);
    // A handle is the mixer channel plus one, which leaves 0 to mean that nothing plays.
    const int channel = static_cast<int>(handle) - 1;
    EXPECT_EQ(Mix_Playing(channel), 1);
    // The gain is looked for on the chunk, not the channel: 0.5 of 128 is 64.
    EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(channel), -1), MIX_MAX_VOLUME / 2);
  }
  device.stopAllEffects();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioSdlDeviceTest, UnloadingAnEffectStopsIt) {
  SdlMixerDevice device;
  ASSERT_TRUE(device.loadEffect(fixture("tone.ogg")));
  EffectPlayback looping;
  looping.loop = true;
  const unsigned handle = device.playEffect(fixture("tone.ogg"), looping);
  ASSERT_NE(handle, 0u);
  device.unloadEffect(fixture("tone.ogg"));
  // Looping rules out that the effect simply ended by itself.
  EXPECT_EQ(Mix_Playing(static_cast<int>(handle) - 1), 0);
  EXPECT_EQ(device.playEffect(fixture("tone.ogg"), looping), 0u);
}

TEST_F(AudioSdlDeviceTest, MusicPausesResumesAndStops) {
  SdlMixerDevice device;
  ASSERT_TRUE(device.loadMusic(fixture("tone.mp3")));
  ASSERT_TRUE(device.playMusic(fixture("tone.mp3"), true));
  EXPECT_TRUE(device.isMusicPlaying());
  device.pauseMusic();
  EXPECT_FALSE(device.isMusicPlaying());
  device.resumeMusic();
  EXPECT_TRUE(device.isMusicPlaying());

  device.pauseMusic();
  ASSERT_TRUE(device.playMusic(fixture("tone.mp3"), true));
  EXPECT_TRUE(device.isMusicPlaying()) << "a new track must not start paused";

  device.stopMusic();
  EXPECT_FALSE(device.isMusicPlaying());
}

TEST_F(AudioSdlDeviceTest, VolumesReachTheMixer) {
  SdlMixerDevice device;
  device.setMusicVolume(0.25f);
  device.setEffectsVolume(0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
  // A volume above 1 is held at the maximum, 128, rather than scaled to 896.
  device.setEffectsVolume(7.0f);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
}

TEST_F(AudioSdlDeviceTest, EnginePlaysRealFilesAndReportsUndecodableOnes) {
  RecordingTraceSink trace;
  Trace::setSink(&trace);
  AudioEngine* audio = AudioEngine::getInstance();
  // As the game opens it: in the background, while the engine already sets its volumes.
  audio->setDevice(std::make_unique<SdlMixerDevice>(SdlMixerDevice::Opening::InBackground));
  // The engine is given short names and the resolver turns them into fixture paths. The trace must
  // still report the short name.
  audio->setFileResolver([](const std::string& name) { return fixture(name); });

  EXPECT_NE(audio->playEffect("tone.ogg"), 0u);
  audio->playBackgroundMusic("tone.mp3", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(audio->playEffect("not-audio.ogg"), 0u);

  const auto missing = trace.ofKind("missing");
  // One bad file gives one missing event and one warning. The sizes are asserted first because the
  // lines after them read element 0.
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].fields["file"].asString(), "not-audio.ogg");
  const auto warnings = trace.ofKind("warn");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0].fields["msg"].asString(), HasSubstr("cannot decode"));
}

}  // namespace
}  // namespace engine
