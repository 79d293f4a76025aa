#include "engine/platform/audio/SdlMixerDevice.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/audio/SoundHardware.h"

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

SdlMixerDevice::SdlMixerDevice(Opening opening) {
  // A machine with no card and no sound server goes straight to the dummy driver instead of
  // waiting for SDL to give up on its default one. Named here, before any thread runs: SDL's
  // hints are not guarded against a thread reading them. A driver the player named wins.
  namedDummy_ = SDL_GetHint(SDL_HINT_AUDIODRIVER) == nullptr && !soundOutputMayExist();
  if (namedDummy_) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  const bool dummyNamed = namedDummy_;
  if (opening == Opening::Now) {
    finishOpening(open(dummyNamed));
    return;
  }
  // SDL starts its clock on first use, unguarded: the first use is this thread's.
  SDL_GetTicks();
  opener_ = std::thread([this, dummyNamed] {
    opened_ = open(dummyNamed);
    // SDL keeps its error text per thread and frees it by itself only on its own threads.
    SDL_TLSCleanup();
  });
}

SdlMixerDevice::~SdlMixerDevice() {
  awaitOpen();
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

// Runs on the opener thread in the background: no logging (a warning reaches the trace,
// which belongs to the main thread) and no change to the environment.
SdlMixerDevice::Opened SdlMixerDevice::open(bool dummyNamed) {
  Opened opened;
  if (dummyNamed) opened.firstFailure = "no sound card and no sound server";
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    opened.firstFailure = SDL_GetError();
    opened.needsNamedFallback = true;
    return opened;
  }
  opened.subsystemStarted = true;
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) == 0) {
    opened.mixerOpen = true;
    opened.output = dummyNamed ? Output::DummyFallback : Output::ChosenDriver;
    startMixing(opened);
    return opened;
  }
  opened.firstFailure = SDL_GetError();
  openOnDummyDriver(opened);
  return opened;
}

void SdlMixerDevice::openOnDummyDriver(Opened& opened) {
  // The driver is swapped under the started subsystem rather than the subsystem stopped and
  // started again: SDL_mixer then opens on the dummy instead of starting the default driver
  // once more, and no environment variable has to change. The swap waits for the failed
  // driver to let go.
  if (SDL_AudioInit("dummy") != 0 ||
      Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
    opened.lastFailure = SDL_GetError();
    opened.output = Output::Silent;
    return;
  }
  opened.mixerOpen = true;
  opened.output = Output::DummyFallback;
  startMixing(opened);
}

void SdlMixerDevice::startMixing(Opened& opened) {
  Mix_AllocateChannels(kEffectChannels);
  opened.decoders = Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (opened.decoders != (MIX_INIT_OGG | MIX_INIT_MP3)) opened.decoderFailure = Mix_GetError();
}

void SdlMixerDevice::finishOpening(Opened opened) {
  if (opened.needsNamedFallback) {
    // SDL reads the driver's name when the audio subsystem starts, so the fallback has to be
    // named in the environment before the second start. Nothing was started, so nothing
    // has to be waited for.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string firstFailure = opened.firstFailure;
    opened = Opened{};
    opened.firstFailure = firstFailure;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      opened.lastFailure = SDL_GetError();
    } else {
      opened.subsystemStarted = true;
      if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        opened.lastFailure = SDL_GetError();
      } else {
        opened.mixerOpen = true;
        opened.output = Output::DummyFallback;
        startMixing(opened);
      }
    }
  }
  if (namedDummy_) {
    // Read when the subsystem started; a later start (another device) looks afresh.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    namedDummy_ = false;
  }
  output_ = opened.output;
  subsystemStarted_ = opened.subsystemStarted;
  mixerOpen_ = opened.mixerOpen;
  if (output_ == Output::Silent) {
    ENGINE_LOGW(kTag, "no audio output at all, sound stays silent: %s (first try: %s)",
                opened.lastFailure.c_str(), opened.firstFailure.c_str());
    stopAudio();
    return;
  }
  if (output_ == Output::DummyFallback) {
    ENGINE_LOGI(kTag, "no sound card (%s); mixing on the dummy driver",
                opened.firstFailure.c_str());
  }
  if ((opened.decoders & MIX_INIT_OGG) == 0) {
    ENGINE_LOGW(kTag, "no Ogg Vorbis decoder, .ogg sounds will not load: %s",
                opened.decoderFailure.c_str());
  }
  if ((opened.decoders & MIX_INIT_MP3) == 0) {
    ENGINE_LOGW(kTag, "no MP3 decoder, .mp3 music will not load: %s",
                opened.decoderFailure.c_str());
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  ENGINE_LOGD(kTag, "audio open on driver %s", driver ? driver : "?");
}

void SdlMixerDevice::awaitOpen() {
  if (!opening()) return;
  opener_.join();
  finishOpening(std::move(opened_));
  applyPendingVolumes();
}

SdlMixerDevice::Output SdlMixerDevice::output() {
  awaitOpen();
  return output_;
}

void SdlMixerDevice::stopAudio() {
  if (mixerOpen_) Mix_CloseAudio();
  mixerOpen_ = false;
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemStarted_ = false;
}

void SdlMixerDevice::applyPendingVolumes() {
  if (pendingMusicVolume_) setMusicVolume(*pendingMusicVolume_);
  if (pendingEffectsVolume_) setEffectsVolume(*pendingEffectsVolume_);
  pendingMusicVolume_.reset();
  pendingEffectsVolume_.reset();
}

bool SdlMixerDevice::loadMusic(const std::string& path) {
  awaitOpen();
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
  awaitOpen();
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
  awaitOpen();
  silentMusicPlaying_ = false;
  if (mixerOpen_) Mix_HaltMusic();
}

void SdlMixerDevice::pauseMusic() {
  awaitOpen();
  silentMusicPlaying_ = false;
  if (mixerOpen_) Mix_PauseMusic();
}

void SdlMixerDevice::resumeMusic() {
  awaitOpen();
  if (output_ == Output::Silent) silentMusicPlaying_ = true;
  if (mixerOpen_) Mix_ResumeMusic();
}

bool SdlMixerDevice::isMusicPlaying() const {
  // Music starts only once the output is open, so none plays while it opens.
  if (opening()) return false;
  if (!mixerOpen_) return silentMusicPlaying_;
  return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerDevice::setMusicVolume(float volume) {
  if (opening()) {
    pendingMusicVolume_ = volume;
    return;
  }
  if (mixerOpen_) Mix_VolumeMusic(scaled(volume, MIX_MAX_VOLUME));
}

bool SdlMixerDevice::loadEffect(const std::string& path) {
  awaitOpen();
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
  awaitOpen();
  const auto found = effects_.find(path);
  if (found == effects_.end()) return;
  Mix_FreeChunk(found->second);  // halts the channels still playing it first
  effects_.erase(found);
}

unsigned SdlMixerDevice::playEffect(const std::string& path, const EffectPlayback& playback) {
  awaitOpen();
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
  awaitOpen();
  if (mixerOpen_) Mix_HaltChannel(-1);
}

void SdlMixerDevice::setEffectsVolume(float volume) {
  if (opening()) {
    pendingEffectsVolume_ = volume;
    return;
  }
  if (mixerOpen_) Mix_Volume(-1, scaled(volume, MIX_MAX_VOLUME));
}

}  // namespace engine
