#pragma once
// The machine's own voice for the speech engine. Nothing is connected until the first
// utterance, so a player who never turns self-voicing on never wakes a speech server. Then:
// speech-dispatcher when its server answers, else espeak-ng's library, else silence; one log
// line says which it became and why the others did not.

#include <memory>
#include <string>

#include "engine/platform/speech/SpeechBackend.h"

namespace engine {

std::unique_ptr<SpeechBackend> createSystemSpeech();

// The systems, in the order they are tried. Each gives nullptr, with the reason, where it
// cannot speak: not built in, no server, no voice for Mandarin. Each may be made once at a
// time: their libraries call back into the process without telling which connection.
std::unique_ptr<SpeechBackend> connectSpeechDispatcher(std::string& why);
std::unique_ptr<SpeechBackend> startEspeak(std::string& why);

}  // namespace engine
