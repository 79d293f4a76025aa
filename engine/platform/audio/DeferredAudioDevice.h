#pragma once
// A stand-in for the sound output until the player first touches the game. Browsers keep a
// page silent until a tap or a key, and opening the output before then would only cost
// start-up time nobody hears; so this device remembers what the game asks (volumes, the
// sounds it loads, the music that should be playing) and, once opened, makes the real device
// and hands it all of that: the music starts then from its beginning, effects asked for
// earlier are not played late. Afterwards every call goes straight through.
//
// Main thread only, like any device. The first-input watch sees SDL's events as they are
// queued, so the output opens inside the browser's own handler of that tap or key, where a
// page is allowed to start sound, and before the game handles the input: its click is heard.

#include <SDL_events.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/audio/AudioDevice.h"

namespace engine {

class DeferredAudioDevice : public AudioDevice {
 public:
  using Factory = std::function<std::unique_ptr<AudioDevice>()>;

  explicit DeferredAudioDevice(Factory makeDevice);
  ~DeferredAudioDevice() override;
  DeferredAudioDevice(const DeferredAudioDevice&) = delete;
  DeferredAudioDevice& operator=(const DeferredAudioDevice&) = delete;

  // Makes the real device and catches it up; later calls do nothing.
  void open();
  bool isOpen() const { return device_ != nullptr; }
  // Opens at the first press of a mouse button, a finger or a key that SDL queues (SDL's
  // event subsystem must be running); the watch ends with the opening or the device.
  void openOnFirstInput();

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
  struct Music {
    std::string path;
    bool loop = false;
    bool paused = false;
  };

  static int watchInput(void* self, SDL_Event* event);
  void stopWatching();

  Factory makeDevice_;
  std::unique_ptr<AudioDevice> device_;
  bool watching_ = false;
  // What the real device is given when it opens, in the order the game asked.
  std::optional<float> musicVolume_;
  std::optional<float> effectsVolume_;
  std::vector<std::string> musicLoaded_;
  std::vector<std::string> effectsLoaded_;
  std::optional<Music> music_;
};

}  // namespace engine
