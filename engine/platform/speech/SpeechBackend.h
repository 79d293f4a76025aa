#pragma once
// What the game's voice needs from a text-to-speech system: say a text after what it is
// already saying, stop everything, and tell when an utterance is over. Each system is a file
// of its own (speech-dispatcher's client, espeak-ng's library), chosen by CMake where its
// library is found.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class SpeechBackend {
 public:
  // Told that an utterance has been spoken to its end or cancelled. Systems speak on threads
  // of their own, so this may come from any thread; the speech engine hands it over to the
  // main thread.
  using Finished = std::function<void(uint64_t id)>;

  virtual ~SpeechBackend() = default;

  // Given once, before the first utterance.
  virtual void setFinished(Finished finished) = 0;
  // Queues `text` after what is being said (main thread). False when nothing could be queued;
  // then no finish is told for `id`.
  virtual bool speak(uint64_t id, const std::string& text) = 0;
  // Stops the utterance being spoken and drops those waiting (main thread). Their finishes may
  // still be told afterwards.
  virtual void cancel() = 0;
};

}  // namespace engine
