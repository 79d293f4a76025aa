// The stand-in that opens the sound output late: what the game asked before the opening
// reaches the real device once, in a useful order, and nothing is played late.

#include "engine/platform/audio/DeferredAudioDevice.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/audio/RecordingAudioDevice.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DeferredAudioDeviceTest : public ::testing::Test {
 protected:
  // The factory counts its calls and keeps a raw pointer to the recorder, which the device owns
  // from then on, so real_ is usable only while that device lives. It must not run during
  // construction: real_ and made_ are declared after device_, so their initializers would wipe
  // what it stored.
  DeferredAudioDevice device_{[this] {
    ++made_;
    auto real = std::make_unique<RecordingAudioDevice>([] { return 0.0; });
    real_ = real.get();
    return real;
  }};
  RecordingAudioDevice* real_ = nullptr;
  int made_ = 0;
};

TEST_F(DeferredAudioDeviceTest, TheOpeningCatchesTheRealDeviceUp) {
  device_.setMusicVolume(0.5f);
  device_.loadMusic("res/op.mp3");
  device_.loadEffect("res/click.ogg");
  device_.loadEffect("res/bell.ogg");
  // The second load of the click and the unload of the bell leave one effect to load at the
  // opening.
  device_.loadEffect("res/click.ogg");
  device_.unloadEffect("res/bell.ogg");
  EXPECT_EQ(device_.playEffect("res/click.ogg", {}), 0u) << "nobody hears it yet";
  device_.playMusic("res/op.mp3", true);
  device_.pauseMusic();
  device_.resumeMusic();
  EXPECT_TRUE(device_.isMusicPlaying());
  EXPECT_FALSE(device_.isOpen());
  EXPECT_EQ(made_, 0);

  device_.open();
  device_.open();
  EXPECT_EQ(made_, 1);
  ASSERT_NE(real_, nullptr);
  // The volume comes before the music, so the track starts at it. Nothing is replayed for the
  // unheard click, and the pause and resume cancel out.
  EXPECT_THAT(real_->describeOperations(),
              ElementsAre("setMusicVolume", "loadMusic res/op.mp3", "loadEffect res/click.ogg",
                          "playMusic res/op.mp3"));
  EXPECT_TRUE(device_.isMusicPlaying());
}

TEST_F(DeferredAudioDeviceTest, StoppedOrPausedMusicIsNotStartedAsIfPlaying) {
  device_.playMusic("res/op.mp3", false);
  device_.stopMusic();
  EXPECT_FALSE(device_.isMusicPlaying());
  device_.open();
  EXPECT_THAT(real_->describeOperations(), IsEmpty());

  // Opening this second device moves real_ to its own recorder, so the last check reads that one
  // and not the one device_ owns.
  DeferredAudioDevice paused([this] {
    auto real = std::make_unique<RecordingAudioDevice>([] { return 0.0; });
    real_ = real.get();
    return real;
  });
  paused.playMusic("res/ending.mp3", true);
  paused.pauseMusic();
  EXPECT_FALSE(paused.isMusicPlaying());
  paused.open();
  // A paused track is handed over as a start and a pause, whereas a stopped one leaves nothing.
  EXPECT_THAT(real_->describeOperations(), ElementsAre("playMusic res/ending.mp3", "pauseMusic"));
}

TEST_F(DeferredAudioDeviceTest, OnceOpenEveryCallGoesStraightThrough) {
  device_.open();
  device_.loadEffect("res/click.ogg");
  EXPECT_NE(device_.playEffect("res/click.ogg", {}), 0u);
  device_.stopAllEffects();
  EXPECT_THAT(
      real_->describeOperations(),
      ElementsAre("loadEffect res/click.ogg", "playEffect res/click.ogg", "stopAllEffects"));
}

// The first press SDL queues opens the output, before the game has even read the event;
// anything else (a motion, a release, the window's own events) does not.
TEST_F(DeferredAudioDeviceTest, TheFirstPressQueuedOpensTheOutput) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  device_.openOnFirstInput();
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  SDL_PushEvent(&event);
  // Nothing here polls the queue, so a press has to open the output during SDL_PushEvent itself.
  EXPECT_FALSE(device_.isOpen());
  event.type = SDL_KEYDOWN;
  SDL_PushEvent(&event);
  EXPECT_TRUE(device_.isOpen());
  event.type = SDL_MOUSEBUTTONDOWN;
  SDL_PushEvent(&event);
  // The second press finds the output open and makes no second device.
  EXPECT_EQ(made_, 1);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace engine
