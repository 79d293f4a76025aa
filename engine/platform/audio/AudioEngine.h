#pragma once
// The game's sound: one music track at a time (title loop, ending) and many short effects.
// Sounds are named as in the package ("click.ogg"); a resolver turns a name into a file
// path. A sound that cannot be found or decoded is reported once and then stays silent.
//
// Reports to the event trace: "se" {file} for every effect played; "bgm" {op, file, loop}
// when music starts, stops, pauses or resumes (loop on "play" only); "volume" {bgm, se}
// when either volume changes; "missing" {file} for a sound that cannot be played.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/platform/audio/AudioDevice.h"

namespace engine {

class AudioEngine {
 public:
  // Maps a package name to a file path; "" when the package has no such file.
  using FileResolver = std::function<std::string(const std::string& name)>;

  static AudioEngine* getInstance();
  static void destroyInstance();

  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Without a device nothing is heard, but names are still resolved, missing sounds still
  // reported and the trace still written, so the game behaves the same. Replacing the device
  // stops the music and forgets what the old one had loaded; volumes carry over.
  void setDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice* device() const { return device_.get(); }
  // Until one is set, names are used as paths unchanged.
  void setFileResolver(FileResolver resolver);

  void preloadBackgroundMusic(const std::string& name);
  // Restarts the track if it is the one already playing. A missing track stops the music.
  void playBackgroundMusic(const std::string& name, bool loop);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // False while paused and once a track that does not loop has ended.
  bool isBackgroundMusicPlaying() const;
  void setBackgroundMusicVolume(float volume);  // clamped to 0..1; 0 mutes, music goes on
  float getBackgroundMusicVolume() const { return musicVolume_; }
  // Lowers the music under something that must be heard over it (the game's voice) to this
  // share of its volume, 1 to give it back; the volume the game set stays what it is, so a
  // mute stays a mute and a volume set meanwhile is kept. Clamped to 0..1; not traced.
  void setMusicDuck(float factor);
  float getMusicDuck() const { return musicDuck_; }

  void preloadEffect(const std::string& name);
  // A nonzero handle for the sound started, 0 when nothing could be. Effects load on first
  // use and stay loaded until unloadEffect. The device may ignore pitch.
  unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1.0f,
                      float pan = 0.0f, float gain = 1.0f);
  void unloadEffect(const std::string& name);
  void stopAllEffects();
  void setEffectsVolume(float volume);  // clamped to 0..1; 0 mutes, effects still play
  float getEffectsVolume() const { return effectsVolume_; }

 private:
  enum class MusicState { Stopped, Playing, Paused };
  enum class SoundKind { Music, Effect };
  using LoadedSounds = std::unordered_map<std::string, std::string>;  // name -> path

  AudioEngine() = default;

  // The path of a sound ready on the device, loading it on first use; "" when it cannot be.
  std::string loadedPath(SoundKind kind, const std::string& name);
  void reportUnplayable(const std::string& name, const char* why, const std::string& path);
  // A track that does not loop ends on the device without telling us.
  void noticeFinishedMusic();
  void traceMusic(const char* op);
  void traceVolumes() const;

  std::unique_ptr<AudioDevice> device_;
  FileResolver resolver_;
  LoadedSounds loadedMusic_;
  LoadedSounds loadedEffects_;
  std::unordered_set<std::string> reportedUnplayable_;
  MusicState musicState_ = MusicState::Stopped;
  std::string currentMusic_;
  float musicVolume_ = 1.0f;
  float musicDuck_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
