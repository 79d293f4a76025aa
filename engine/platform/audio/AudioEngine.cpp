#include "engine/platform/audio/AudioEngine.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";

std::unique_ptr<AudioEngine>& instanceSlot() {
  static std::unique_ptr<AudioEngine> instance;
  return instance;
}

// NaN lands at 0: a slider bug mutes rather than blasting at full volume.
float clampVolume(float volume) {
  if (!(volume > 0.0f)) return 0.0f;
  return volume > 1.0f ? 1.0f : volume;
}

// A float volume such as 0.3f is 0.30000001192... as a double; three decimals are more than
// any slider offers and keep the trace readable and comparable.
Value traceVolume(float volume) {
  return Value(std::round(static_cast<double>(volume) * 1000.0) / 1000.0);
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
  std::unique_ptr<AudioEngine>& slot = instanceSlot();
  if (!slot) slot.reset(new AudioEngine());
  return slot.get();
}

void AudioEngine::destroyInstance() {
  instanceSlot().reset();
}

AudioEngine::~AudioEngine() = default;

void AudioEngine::setDevice(std::unique_ptr<AudioDevice> device) {
  stopBackgroundMusic();
  // The old device goes first: two SDL devices alive at once would share one mixer.
  device_.reset();
  device_ = std::move(device);
  loadedMusic_.clear();
  loadedEffects_.clear();
  if (device_) {
    device_->setMusicVolume(musicVolume_ * musicDuck_);
    device_->setEffectsVolume(effectsVolume_);
  }
}

void AudioEngine::setFileResolver(FileResolver resolver) {
  resolver_ = std::move(resolver);
  // Names may map elsewhere now. What the device holds stays, keyed by path, so a name that
  // resolves to the same file costs no second decode on the SDL device.
  loadedMusic_.clear();
  loadedEffects_.clear();
}

std::string AudioEngine::loadedPath(SoundKind kind, const std::string& name) {
  LoadedSounds& loaded = kind == SoundKind::Music ? loadedMusic_ : loadedEffects_;
  const auto found = loaded.find(name);
  if (found != loaded.end()) return found->second;

  // A sound that was missing is looked up again next time: the package may have been
  // updated meanwhile. Only the warning is once per name.
  const std::string path = resolver_ ? resolver_(name) : name;
  if (path.empty()) {
    reportUnplayable(name, "missing sound", path);
    return {};
  }
  if (device_) {
    const bool decoded =
        kind == SoundKind::Music ? device_->loadMusic(path) : device_->loadEffect(path);
    if (!decoded) {
      reportUnplayable(name, "cannot decode sound", path);
      return {};
    }
  }
  loaded.emplace(name, path);
  return path;
}

void AudioEngine::reportUnplayable(const std::string& name, const char* why,
                                   const std::string& path) {
  if (!reportedUnplayable_.insert(name).second) return;
  if (path.empty()) {
    ENGINE_LOGW(kTag, "%s '%s'", why, name.c_str());
  } else {
    ENGINE_LOGW(kTag, "%s '%s' (%s)", why, name.c_str(), path.c_str());
  }
  Trace::emit("missing", {{"file", Value(name)}});
}

void AudioEngine::noticeFinishedMusic() {
  if (musicState_ == MusicState::Playing && device_ && !device_->isMusicPlaying()) {
    musicState_ = MusicState::Stopped;
    currentMusic_.clear();
  }
}

void AudioEngine::traceMusic(const char* op) {
  Trace::emit("bgm", {{"op", Value(op)}, {"file", Value(currentMusic_)}});
}

void AudioEngine::traceVolumes() const {
  Trace::emit("volume", {{"bgm", traceVolume(musicVolume_)}, {"se", traceVolume(effectsVolume_)}});
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
  loadedPath(SoundKind::Music, name);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
  const std::string path = loadedPath(SoundKind::Music, name);
  // The caller asked for this track instead of the current one; keeping the old one going
  // would be wrong at a scene change (a title loop under the ending).
  if (path.empty() || (device_ && !device_->playMusic(path, loop))) {
    stopBackgroundMusic();
    return;
  }
  musicState_ = MusicState::Playing;
  currentMusic_ = name;
  Trace::emit("bgm", {{"op", Value("play")}, {"file", Value(name)}, {"loop", Value(loop)}});
}

void AudioEngine::stopBackgroundMusic() {
  noticeFinishedMusic();
  if (musicState_ == MusicState::Stopped) return;
  if (device_) device_->stopMusic();
  musicState_ = MusicState::Stopped;
  traceMusic("stop");
  currentMusic_.clear();
}

void AudioEngine::pauseBackgroundMusic() {
  noticeFinishedMusic();
  if (musicState_ != MusicState::Playing) return;
  if (device_) device_->pauseMusic();
  musicState_ = MusicState::Paused;
  traceMusic("pause");
}

void AudioEngine::resumeBackgroundMusic() {
  if (musicState_ != MusicState::Paused) return;
  if (device_) device_->resumeMusic();
  musicState_ = MusicState::Playing;
  traceMusic("resume");
}

bool AudioEngine::isBackgroundMusicPlaying() const {
  return musicState_ == MusicState::Playing && (!device_ || device_->isMusicPlaying());
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  volume = clampVolume(volume);
  if (volume == musicVolume_) return;
  musicVolume_ = volume;
  if (device_) device_->setMusicVolume(volume * musicDuck_);
  traceVolumes();
}

void AudioEngine::setMusicDuck(float factor) {
  factor = clampVolume(factor);
  if (factor == musicDuck_) return;
  musicDuck_ = factor;
  if (device_) device_->setMusicVolume(musicVolume_ * musicDuck_);
}

void AudioEngine::preloadEffect(const std::string& name) {
  loadedPath(SoundKind::Effect, name);
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan,
                                 float gain) {
  const std::string path = loadedPath(SoundKind::Effect, name);
  if (path.empty()) return 0;
  Trace::emit("se", {{"file", Value(name)}});
  if (!device_) return 0;
  EffectPlayback playback;
  playback.loop = loop;
  playback.pitch = pitch;
  playback.pan = pan;
  playback.gain = gain;
  return device_->playEffect(path, playback);
}

void AudioEngine::unloadEffect(const std::string& name) {
  const auto found = loadedEffects_.find(name);
  if (found == loadedEffects_.end()) return;
  if (device_) device_->unloadEffect(found->second);
  loadedEffects_.erase(found);
}

void AudioEngine::stopAllEffects() {
  if (device_) device_->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
  volume = clampVolume(volume);
  if (volume == effectsVolume_) return;
  effectsVolume_ = volume;
  if (device_) device_->setEffectsVolume(volume);
  traceVolumes();
}

}  // namespace engine
