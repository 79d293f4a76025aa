/*
 * Records audio requests while device_ is null and forwards them once open() has made the real
 * device. Until then loads and music starts report success without touching a file, a new music
 * request replaces the previous one, and effects return 0. open() is called directly or by the SDL
 * event watch; it replays the record and then empties it.
 */
#include "engine/platform/audio/DeferredAudioDevice.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Keeps the order of first requests and drops repeats, so open() loads each path once.
void remember(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

bool isPress(const SDL_Event& event) {
  return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN ||
         event.type == SDL_KEYDOWN;
}

}  // namespace

DeferredAudioDevice::DeferredAudioDevice(Factory makeDevice) : makeDevice_(std::move(makeDevice)) {}

// SDL holds a raw pointer to this object while the watch is on, so the watch must end first.
DeferredAudioDevice::~DeferredAudioDevice() {
  stopWatching();
}

void DeferredAudioDevice::open() {
  if (device_) return;
  // Ends the watch before the factory runs, so a press queued meanwhile cannot enter open() again.
  stopWatching();
  device_ = makeDevice_ ? makeDevice_() : nullptr;
  if (!device_) {
    ENGINE_LOGW("audio", "the sound output could not be made: the game stays silent");
    // Makes the failure final: a later open() has no factory to retry.
    makeDevice_ = nullptr;
    return;
  }
  // Volumes go first, so the music starts at the loudness the game asked for.
  if (musicVolume_) device_->setMusicVolume(*musicVolume_);
  if (effectsVolume_) device_->setEffectsVolume(*effectsVolume_);
  for (const std::string& path : musicLoaded_)
    device_->loadMusic(path);
  for (const std::string& path : effectsLoaded_)
    device_->loadEffect(path);
  // Comes after the loads because playMusic() expects a loaded track. A paused track is started
  // and then paused, so a later resumeMusic() has something to resume.
  if (music_) {
    device_->playMusic(music_->path, music_->loop);
    if (music_->paused) device_->pauseMusic();
  }
  musicLoaded_.clear();
  effectsLoaded_.clear();
  music_.reset();
}

void DeferredAudioDevice::openOnFirstInput() {
  if (device_ || watching_) return;
  SDL_AddEventWatch(&DeferredAudioDevice::watchInput, this);
  watching_ = true;
}

int DeferredAudioDevice::watchInput(void* self, SDL_Event* event) {
  if (isPress(*event)) static_cast<DeferredAudioDevice*>(self)->open();
  // SDL ignores the result of an event watch, so the press still reaches the game.
  return 0;
}

void DeferredAudioDevice::stopWatching() {
  if (!watching_) return;
  SDL_DelEventWatch(&DeferredAudioDevice::watchInput, this);
  watching_ = false;
}

bool DeferredAudioDevice::loadMusic(const std::string& path) {
  if (device_) return device_->loadMusic(path);
  remember(musicLoaded_, path);
  return true;
}

bool DeferredAudioDevice::playMusic(const std::string& path, bool loop) {
  if (device_) return device_->playMusic(path, loop);
  music_ = Music{path, loop, false};
  return true;
}

void DeferredAudioDevice::stopMusic() {
  if (device_) return device_->stopMusic();
  music_.reset();
}

void DeferredAudioDevice::pauseMusic() {
  if (device_) return device_->pauseMusic();
  if (music_) music_->paused = true;
}

void DeferredAudioDevice::resumeMusic() {
  if (device_) return device_->resumeMusic();
  if (music_) music_->paused = false;
}

bool DeferredAudioDevice::isMusicPlaying() const {
  if (device_) return device_->isMusicPlaying();
  // Answered from the record: a track that does not loop counts as playing for as long as the
  // output stays closed.
  return music_ && !music_->paused;
}

void DeferredAudioDevice::setMusicVolume(float volume) {
  if (device_) return device_->setMusicVolume(volume);
  musicVolume_ = volume;
}

bool DeferredAudioDevice::loadEffect(const std::string& path) {
  if (device_) return device_->loadEffect(path);
  remember(effectsLoaded_, path);
  return true;
}

void DeferredAudioDevice::unloadEffect(const std::string& path) {
  if (device_) return device_->unloadEffect(path);
  effectsLoaded_.erase(std::remove(effectsLoaded_.begin(), effectsLoaded_.end(), path),
                       effectsLoaded_.end());
}

unsigned DeferredAudioDevice::playEffect(const std::string& path, const EffectPlayback& playback) {
  // Before the output opens nobody could hear it: an effect is never played late.
  return device_ ? device_->playEffect(path, playback) : 0;
}

void DeferredAudioDevice::stopAllEffects() {
  if (device_) device_->stopAllEffects();
}

void DeferredAudioDevice::setEffectsVolume(float volume) {
  if (device_) return device_->setEffectsVolume(volume);
  effectsVolume_ = volume;
}

}  // namespace engine
