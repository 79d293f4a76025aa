#pragma once
// The real sound output over SDL_mixer. It never fails the game: without a sound card it
// falls back to SDL's dummy driver, and if even that cannot open it stays silent.
//
// Finding out that there is no sound card takes SDL a tenth of a second (the failed driver's
// device watcher sleeps in 100 ms steps before it lets go), so a device can open its output
// on a thread of its own while the window is made: the first call that needs the mixer waits
// for the opening to end, volumes set meanwhile are kept and applied once it is open.
//
// SDL_mixer's state (channels, volumes, the one music stream) is process-wide, so two live
// devices would share and fight over it; keep one alive at a time.

#include <SDL_mixer.h>

#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/platform/audio/AudioDevice.h"

namespace engine {

class SdlMixerDevice : public AudioDevice {
 public:
  enum class Output {
    ChosenDriver,   // the driver SDL picked, or the one SDL_AUDIODRIVER names, opened
    DummyFallback,  // that failed; mixing runs on SDL's dummy driver and is heard nowhere
    // Nothing opened: loads succeed without decoding, music reports playing between play
    // and stop as it would with a driver, effects start nothing.
    Silent,
  };
  enum class Opening {
    Now,  // the output is open when the constructor returns
    // A thread opens it. SDL's other subsystems must not be started or stopped meanwhile,
    // nor the environment changed: start it once the video is up.
    InBackground,
  };

  explicit SdlMixerDevice(Opening opening = Opening::Now);
  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  // Waits for an opening in the background to end.
  Output output();

  bool loadMusic(const std::string& path) override;
  bool playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override;

  bool loadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  unsigned playEffect(const std::string& path, const EffectPlayback& playback) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;

 private:
  // What an opening found, written by the thread that opens and read once it has ended.
  struct Opened {
    Output output = Output::Silent;
    bool subsystemStarted = false;
    bool mixerOpen = false;
    // SDL could not start the named driver at all, so the dummy has to be named in the
    // environment and the subsystem started again: done on the device's own thread.
    bool needsNamedFallback = false;
    std::string firstFailure;
    std::string lastFailure;
    int decoders = 0;  // what Mix_Init started
    std::string decoderFailure;
  };

  // `dummyNamed`: the device named SDL's dummy driver itself, knowing there is nowhere to play.
  static Opened open(bool dummyNamed);
  static void openOnDummyDriver(Opened& opened);
  static void startMixing(Opened& opened);
  // Takes over what the opening found and says what it did; runs on the device's thread.
  void finishOpening(Opened opened);
  // Ends a background opening, waiting for it if it is still under way.
  void awaitOpen();
  bool opening() const { return opener_.joinable(); }
  void stopAudio();
  void applyPendingVolumes();

  Output output_ = Output::Silent;
  // The dummy driver this device named for its opening, taken back once it is open.
  bool namedDummy_ = false;
  bool subsystemStarted_ = false;
  bool mixerOpen_ = false;
  bool silentMusicPlaying_ = false;
  // Set while the output was still opening, applied once it is open.
  std::optional<float> pendingMusicVolume_;
  std::optional<float> pendingEffectsVolume_;
  Opened opened_;       // filled by the opener thread
  std::thread opener_;  // joinable while a background opening has not been taken over
  std::unordered_map<std::string, Mix_Chunk*> effects_;
  std::unordered_map<std::string, Mix_Music*> music_;
};

}  // namespace engine
