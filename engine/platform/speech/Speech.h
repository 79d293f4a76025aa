#pragma once
// The game's own voice (self-voicing): utterances said one after another by the system's
// text-to-speech, cut off together. Like the audio engine it works without a backend (a
// headless run, a build without a speech library): nothing is heard, but the trace is written
// the same, so a run reads the same whatever the machine speaks with.
//
// Reports to the event trace: "speech" {text} for every utterance, "speech" {stop: true} when
// what was said since the last stop is cut off.
// Main thread only; the backend's finishes come back through the main-thread queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/speech/SpeechBackend.h"

namespace engine {

class Speech {
 public:
  // Told when the voice starts to be heard (true) and when it has fallen silent (false), so
  // that the rest of the sound can make way for it.
  using ActivityListener = std::function<void(bool speaking)>;

  static Speech* getInstance();
  static void destroyInstance();

  ~Speech();
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  // The backend's finishes are handed to the main thread through `queue`, which must outlive
  // the backend (the director's). Replacing the backend drops what the old one was saying.
  void setBackend(std::unique_ptr<SpeechBackend> backend, MainThreadQueue* queue);
  void setActivityListener(ActivityListener listener);

  // Says `text` after whatever is being said; an empty text is nothing to say.
  void say(const std::string& text);
  // Cuts off what is being said and drops what waits. Nothing to cut off (nothing said since
  // the last stop) is no stop at all.
  void stop();
  // An utterance the backend took has not finished yet.
  bool isSpeaking() const;

 private:
  // What is being said, shared with the queued finishes so that one arriving after the engine
  // (or its backend) has gone finds nothing.
  struct Ledger;

  Speech();
  void dropBackend();

  std::shared_ptr<Ledger> ledger_;
  std::unique_ptr<SpeechBackend> backend_;
  uint64_t nextId_ = 1;
  bool saidSinceStop_ = false;
};

}  // namespace engine
