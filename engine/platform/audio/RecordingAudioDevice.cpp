/*
 * Turns each request to the sound system into an entry in a bounded log. Requests go through
 * record(), which stamps the time and channel volume and returns the stored entry, so a play call
 * can fill in its extra fields. The music flags and volumes live outside the log, so clearing it
 * or losing old entries does not change what isMusicPlaying() answers. Loads and plays report
 * success without looking at the path.
 */
#include "engine/platform/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <utility>

#include "engine/base/Trace.h"

namespace engine {

const char* audioOpName(AudioOp op) {
  switch (op) {
    case AudioOp::LoadMusic:
      return "loadMusic";
    case AudioOp::PlayMusic:
      return "playMusic";
    case AudioOp::StopMusic:
      return "stopMusic";
    case AudioOp::PauseMusic:
      return "pauseMusic";
    case AudioOp::ResumeMusic:
      return "resumeMusic";
    case AudioOp::SetMusicVolume:
      return "setMusicVolume";
    case AudioOp::LoadEffect:
      return "loadEffect";
    case AudioOp::UnloadEffect:
      return "unloadEffect";
    case AudioOp::PlayEffect:
      return "playEffect";
    case AudioOp::StopAllEffects:
      return "stopAllEffects";
    case AudioOp::SetEffectsVolume:
      return "setEffectsVolume";
  }
  // Reached only by a value that matches no enumerator.
  return "?";
}

std::string AudioOperation::describe() const {
  std::string text = audioOpName(op);
  if (!path.empty()) text += " " + path;
  return text;
}

// A capacity of 0 becomes 1; otherwise record() would pop from an empty deque on its first call.
RecordingAudioDevice::RecordingAudioDevice(Clock clock, size_t capacity)
    : clock_(std::move(clock)), capacity_(std::max<size_t>(capacity, 1)) {}

// Volumes, music state and the next effect handle carry on unchanged.
void RecordingAudioDevice::clearOperations() {
  operations_.clear();
  dropped_ = 0;
}

std::vector<std::string> RecordingAudioDevice::describeOperations() const {
  std::vector<std::string> lines;
  lines.reserve(operations_.size());
  for (const AudioOperation& operation : operations_)
    lines.push_back(operation.describe());
  return lines;
}

// The returned reference holds until its entry is dropped or cleared; at capacity 1 that is the
// very next record().
AudioOperation& RecordingAudioDevice::record(AudioOp op, const std::string& path, float volume) {
  AudioOperation operation;
  operation.op = op;
  operation.path = path;
  // Calling an empty std::function would throw, hence the test.
  operation.time = clock_ ? clock_() : Trace::time();
  operation.volume = volume;
  // A deque gives back the blocks it empties at the front, so a ring that keeps moving
  // stays the same size.
  if (operations_.size() == capacity_) {
    // With capacity 3 and A, B, C stored, recording D drops A and leaves B, C, D.
    operations_.pop_front();
    ++dropped_;
  }
  operations_.push_back(std::move(operation));
  return operations_.back();
}

// Changes state without logging an operation.
void RecordingAudioDevice::finishMusic() {
  if (!musicLoops_) musicStarted_ = false;
}

bool RecordingAudioDevice::loadMusic(const std::string& path) {
  record(AudioOp::LoadMusic, path, musicVolume_);
  return true;
}

bool RecordingAudioDevice::playMusic(const std::string& path, bool loop) {
  record(AudioOp::PlayMusic, path, musicVolume_).loop = loop;
  musicStarted_ = true;
  // A pause left from an earlier track would otherwise make the new one report as not playing.
  musicPaused_ = false;
  musicLoops_ = loop;
  return true;
}

void RecordingAudioDevice::stopMusic() {
  record(AudioOp::StopMusic, {}, musicVolume_);
  musicStarted_ = false;
  musicPaused_ = false;
}

void RecordingAudioDevice::pauseMusic() {
  record(AudioOp::PauseMusic, {}, musicVolume_);
  musicPaused_ = true;
}

void RecordingAudioDevice::resumeMusic() {
  record(AudioOp::ResumeMusic, {}, musicVolume_);
  // With no track started, isMusicPlaying() still answers false after this.
  musicPaused_ = false;
}

bool RecordingAudioDevice::isMusicPlaying() const {
  return musicStarted_ && !musicPaused_;
}

void RecordingAudioDevice::setMusicVolume(float volume) {
  // Stored first, so the entry shows the new level: going from 1.0 to 0.5 logs 0.5.
  musicVolume_ = volume;
  record(AudioOp::SetMusicVolume, {}, musicVolume_);
}

bool RecordingAudioDevice::loadEffect(const std::string& path) {
  record(AudioOp::LoadEffect, path, effectsVolume_);
  return true;
}

void RecordingAudioDevice::unloadEffect(const std::string& path) {
  record(AudioOp::UnloadEffect, path, effectsVolume_);
}

unsigned RecordingAudioDevice::playEffect(const std::string& path, const EffectPlayback& playback) {
  AudioOperation& operation = record(AudioOp::PlayEffect, path, effectsVolume_);
  operation.loop = playback.loop;
  operation.pitch = playback.pitch;
  operation.pan = playback.pan;
  operation.gain = playback.gain;
  const unsigned handle = nextEffectHandle_++;
  // Unsigned overflow wraps to 0, so the largest handle is followed by 1.
  if (nextEffectHandle_ == 0) nextEffectHandle_ = 1;  // 0 means "nothing played"
  return handle;
}

void RecordingAudioDevice::stopAllEffects() {
  record(AudioOp::StopAllEffects, {}, effectsVolume_);
}

void RecordingAudioDevice::setEffectsVolume(float volume) {
  // The value is kept as given, without clamping, and stamps later effect entries.
  effectsVolume_ = volume;
  record(AudioOp::SetEffectsVolume, {}, effectsVolume_);
}

}  // namespace engine
