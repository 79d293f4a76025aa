#pragma once
// A device that plays nothing and writes down what the game asked of the sound system,
// stamped with the game's own clock, for tests to compare. Headless runs install it too and
// may play for days, so it keeps only the latest operations: a long run stays the same size.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/audio/AudioDevice.h"

namespace engine {

enum class AudioOp {
  LoadMusic,
  PlayMusic,
  StopMusic,
  PauseMusic,
  ResumeMusic,
  SetMusicVolume,
  LoadEffect,
  UnloadEffect,
  PlayEffect,
  StopAllEffects,
  SetEffectsVolume,
};

const char* audioOpName(AudioOp op);

struct AudioOperation {
  AudioOp op = AudioOp::LoadMusic;
  std::string path;  // empty for operations on no particular file
  double time = 0.0;
  // The volume of the channel the operation concerns (music or effects), after it.
  float volume = 1.0f;
  bool loop = false;  // music and effect playback only
  float pitch = 1.0f;
  float pan = 0.0f;
  float gain = 1.0f;

  // "playEffect res/click.ogg", or just "stopAllEffects": compact enough for test tables.
  std::string describe() const;
};

class RecordingAudioDevice : public AudioDevice {
 public:
  using Clock = std::function<double()>;

  // Far more than any test looks back on, and small next to the game (a few hundred bytes
  // an operation with the package's path names).
  static constexpr size_t kDefaultCapacity = 1024;

  // Without a clock of its own the device stamps the trace's time, which the director keeps
  // at its virtual time. It keeps the latest `capacity` operations (at least one).
  explicit RecordingAudioDevice(Clock clock = {}, size_t capacity = kDefaultCapacity);

  // The latest operations, oldest first.
  const std::deque<AudioOperation>& operations() const { return operations_; }
  std::vector<std::string> describeOperations() const;
  // How many older operations were let go to keep within the capacity, since the last clear.
  size_t droppedOperations() const { return dropped_; }
  size_t capacity() const { return capacity_; }
  void clearOperations();

  // A track that does not loop ends by itself on a real device; a headless run or a test
  // says when. A looping track goes on.
  void finishMusic();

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
  AudioOperation& record(AudioOp op, const std::string& path, float volume);

  Clock clock_;
  size_t capacity_;
  std::deque<AudioOperation> operations_;
  size_t dropped_ = 0;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  bool musicStarted_ = false;
  bool musicPaused_ = false;
  bool musicLoops_ = false;
  unsigned nextEffectHandle_ = 1;
};

}  // namespace engine
