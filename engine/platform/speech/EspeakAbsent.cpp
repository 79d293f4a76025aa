// A build without espeak-ng's library.

#include "engine/platform/speech/SystemSpeech.h"

namespace engine {

std::unique_ptr<SpeechBackend> startEspeak(std::string& why) {
  why = "not built in";
  return nullptr;
}

}  // namespace engine
