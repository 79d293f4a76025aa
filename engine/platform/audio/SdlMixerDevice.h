#pragma once
// The real sound output over SDL_mixer. It never fails the game: without a sound card it
// falls back to SDL's dummy driver, and if even that cannot open it stays silent.
//
// SDL_mixer's state (channels, volumes, the one music stream) is process-wide, so two live
// devices would share and fight over it; keep one alive at a time.

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>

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

  SdlMixerDevice();
  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  Output output() const { return output_; }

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
  bool startAudio();
  void stopAudio();
  void initDecoders();

  Output output_ = Output::Silent;
  bool subsystemStarted_ = false;
  bool mixerOpen_ = false;
  bool silentMusicPlaying_ = false;
  std::unordered_map<std::string, Mix_Chunk*> effects_;
  std::unordered_map<std::string, Mix_Music*> music_;
};

}  // namespace engine
