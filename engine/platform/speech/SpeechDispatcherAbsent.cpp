// A build without speech-dispatcher's client library.

#include "engine/platform/speech/SystemSpeech.h"

namespace engine {

std::unique_ptr<SpeechBackend> connectSpeechDispatcher(std::string& why) {
  why = "not built in";
  return nullptr;
}

}  // namespace engine
