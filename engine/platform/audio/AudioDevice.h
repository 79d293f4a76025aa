#pragma once
// What the audio engine needs from a sound backend. A device sees resolved file paths only:
// the engine decides what is loaded and when, the device holds and plays what it was given.
// Main thread only.

#include <string>

namespace engine {

struct EffectPlayback {
  bool loop = false;
  float pitch = 1.0f;  // playback rate; 1 plays as recorded
  float pan = 0.0f;    // -1 full left, 0 centre, 1 full right
  float gain = 1.0f;   // this sound's loudness, on top of the effects volume
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Decodes a track and keeps it; false when the file cannot be read or decoded. Loading a
  // path that is already held succeeds at once.
  virtual bool loadMusic(const std::string& path) = 0;
  // Starts a loaded track from its beginning, replacing whatever music was playing.
  virtual bool playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // True while a track is advancing: started, not paused, not finished.
  virtual bool isMusicPlaying() const = 0;
  virtual void setMusicVolume(float volume) = 0;  // 0..1; 0 mutes, the track goes on

  virtual bool loadEffect(const std::string& path) = 0;
  // Stops any playing instance of the effect before letting it go.
  virtual void unloadEffect(const std::string& path) = 0;
  // Starts a loaded effect; a nonzero handle, or 0 when nothing could start.
  virtual unsigned playEffect(const std::string& path, const EffectPlayback& playback) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;  // 0..1; 0 mutes, effects go on
};

}  // namespace engine
