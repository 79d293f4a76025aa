#include "engine/platform/audio/SdlMixerDevice.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";

// Effects are short and many overlap (a click over a page turn over a chime); SDL_mixer's
// default of 8 channels drops sounds in busy scenes.
constexpr int kEffectChannels = 32;
constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;  // stereo, or panning has nothing to act on
constexpr int kChunkFrames = 1024;  // about 23 ms: an effect starts within a frame or two

// 0..1 onto 0..max. Out-of-range and NaN input lands at an end: a value cast to SDL's
// small integer types must never be out of range.
int scaled(float fraction, int max) {
  if (!(fraction > 0.0f)) return 0;
  if (fraction >= 1.0f) return max;
  return static_cast<int>(std::lround(fraction * static_cast<float>(max)));
}

}  // namespace

SdlMixerDevice::SdlMixerDevice() {
  if (startAudio()) {
    output_ = Output::ChosenDriver;
  } else {
    const std::string reason = SDL_GetError();
    stopAudio();
    // SDL reads the driver name when the audio subsystem starts, so the fallback has to be
    // named in the environment before the second start.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!startAudio()) {
      ENGINE_LOGW(kTag, "no audio output at all, sound stays silent: %s (first try: %s)",
                  SDL_GetError(), reason.c_str());
      stopAudio();
      output_ = Output::Silent;
      return;
    }
    ENGINE_LOGI(kTag, "no sound card (%s); mixing on the dummy driver", reason.c_str());
    output_ = Output::DummyFallback;
  }
  Mix_AllocateChannels(kEffectChannels);
  initDecoders();
  const char* driver = SDL_GetCurrentAudioDriver();
  ENGINE_LOGD(kTag, "audio open on driver %s", driver ? driver : "?");
}

SdlMixerDevice::~SdlMixerDevice() {
  if (mixerOpen_) {
    // Nothing may still be mixing from a chunk or a track when it is freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  for (auto& entry : effects_)
    Mix_FreeChunk(entry.second);
  for (auto& entry : music_)
    Mix_FreeMusic(entry.second);
  // Mix_Quit is left out on purpose: Mix_Init does not stack, and quitting would unload the
  // decoders from under any other device still alive. They stay loaded for the process.
  stopAudio();
}

bool SdlMixerDevice::startAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystemStarted_ = true;
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
    return false;
  }
  mixerOpen_ = true;
  return true;
}

void SdlMixerDevice::stopAudio() {
  if (mixerOpen_) Mix_CloseAudio();
  mixerOpen_ = false;
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemStarted_ = false;
}

void SdlMixerDevice::initDecoders() {
  const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
  const int started = Mix_Init(wanted);
  if ((started & MIX_INIT_OGG) == 0) {
    ENGINE_LOGW(kTag, "no Ogg Vorbis decoder, .ogg sounds will not load: %s", Mix_GetError());
  }
  if ((started & MIX_INIT_MP3) == 0) {
    ENGINE_LOGW(kTag, "no MP3 decoder, .mp3 music will not load: %s", Mix_GetError());
  }
}

bool SdlMixerDevice::loadMusic(const std::string& path) {
  if (output_ == Output::Silent || music_.count(path) != 0) return true;
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  if (!music) {
    ENGINE_LOGD(kTag, "Mix_LoadMUS %s: %s", path.c_str(), Mix_GetError());
    return false;
  }
  music_.emplace(path, music);
  return true;
}

bool SdlMixerDevice::playMusic(const std::string& path, bool loop) {
  if (output_ == Output::Silent) {
    silentMusicPlaying_ = true;
    return true;
  }
  if (!loadMusic(path)) return false;
  if (Mix_PlayMusic(music_.at(path), loop ? -1 : 0) != 0) {
    ENGINE_LOGW(kTag, "cannot play music %s: %s", path.c_str(), Mix_GetError());
    return false;
  }
  return true;
}

void SdlMixerDevice::stopMusic() {
  silentMusicPlaying_ = false;
  if (mixerOpen_) Mix_HaltMusic();
}

void SdlMixerDevice::pauseMusic() {
  silentMusicPlaying_ = false;
  if (mixerOpen_) Mix_PauseMusic();
}

void SdlMixerDevice::resumeMusic() {
  if (output_ == Output::Silent) silentMusicPlaying_ = true;
  if (mixerOpen_) Mix_ResumeMusic();
}

bool SdlMixerDevice::isMusicPlaying() const {
  if (!mixerOpen_) return silentMusicPlaying_;
  return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerDevice::setMusicVolume(float volume) {
  if (mixerOpen_) Mix_VolumeMusic(scaled(volume, MIX_MAX_VOLUME));
}

bool SdlMixerDevice::loadEffect(const std::string& path) {
  if (output_ == Output::Silent || effects_.count(path) != 0) return true;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    ENGINE_LOGD(kTag, "Mix_LoadWAV %s: %s", path.c_str(), Mix_GetError());
    return false;
  }
  effects_.emplace(path, chunk);
  return true;
}

void SdlMixerDevice::unloadEffect(const std::string& path) {
  const auto found = effects_.find(path);
  if (found == effects_.end()) return;
  Mix_FreeChunk(found->second);  // halts the channels still playing it first
  effects_.erase(found);
}

unsigned SdlMixerDevice::playEffect(const std::string& path, const EffectPlayback& playback) {
  if (!mixerOpen_) return 0;
  const auto found = effects_.find(path);
  if (found == effects_.end()) {
    ENGINE_LOGD(kTag, "effect %s played before it was loaded", path.c_str());
    return 0;
  }
  // Take the free channel before starting it: only this thread starts channels, so it stays
  // free, and the panning is in place before the mixer reads a single sample. A channel
  // drops its panning when its chunk finishes, so every play sets it again.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    ENGINE_LOGD(kTag, "all %d effect channels busy, %s dropped", kEffectChannels, path.c_str());
    return 0;
  }
  const int left = playback.pan > 0.0f ? scaled(1.0f - playback.pan, 255) : 255;
  const int right = playback.pan < 0.0f ? scaled(1.0f + playback.pan, 255) : 255;
  if (Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right)) == 0) {
    ENGINE_LOGD(kTag, "Mix_SetPanning: %s", Mix_GetError());
  }
  // Gain lives on the chunk, which every instance of this effect shares: a second play with
  // another gain changes the loudness of one still sounding too. Good enough for short
  // effects; a looping effect played twice at different gains would need its own chunk.
  Mix_VolumeChunk(found->second, scaled(playback.gain, MIX_MAX_VOLUME));
  // SDL_mixer has no per-channel rate change, so pitch is ignored on this device.
  if (Mix_PlayChannel(channel, found->second, playback.loop ? -1 : 0) < 0) {
    ENGINE_LOGD(kTag, "Mix_PlayChannel %s: %s", path.c_str(), Mix_GetError());
    return 0;
  }
  return static_cast<unsigned>(channel) + 1;  // 0 is reserved for "nothing played"
}

void SdlMixerDevice::stopAllEffects() {
  if (mixerOpen_) Mix_HaltChannel(-1);
}

void SdlMixerDevice::setEffectsVolume(float volume) {
  if (mixerOpen_) Mix_Volume(-1, scaled(volume, MIX_MAX_VOLUME));
}

}  // namespace engine
