// espeak-ng's library, for machines without a speech server: the Mandarin voice, played by
// the library's own sound output while the game's music goes on through SDL.

#include <espeak-ng/speak_lib.h>

#include <cstdint>
#include <mutex>
#include <utility>

#include "engine/platform/speech/SystemSpeech.h"

namespace engine {
namespace {

constexpr const char* kVoice = "cmn";

// The library is one per process and calls back on its own thread with nothing but the
// message's user data (the utterance), so the one backend tells its finishes here.
struct Route {
  std::mutex mutex;
  SpeechBackend::Finished finished;
};

Route& route() {
  static Route instance;
  return instance;
}

int synthEvents(short*, int, espeak_EVENT* events) {
  for (espeak_EVENT* event = events; event && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
    // The last event of a message, whether it was spoken out or cancelled.
    if (event->type != espeakEVENT_MSG_TERMINATED) continue;
    SpeechBackend::Finished tell;
    {
      std::lock_guard<std::mutex> lock(route().mutex);
      tell = route().finished;
    }
    if (tell) tell(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(event->user_data)));
  }
  return 0;  // go on
}

class EspeakBackend : public SpeechBackend {
 public:
  ~EspeakBackend() override {
    espeak_Cancel();
    espeak_Terminate();  // its threads are gone after this
    std::lock_guard<std::mutex> lock(route().mutex);
    route().finished = nullptr;
  }

  void setFinished(Finished finished) override {
    std::lock_guard<std::mutex> lock(route().mutex);
    route().finished = std::move(finished);
  }

  bool speak(uint64_t id, const std::string& text) override {
    unsigned int message = 0;
    void* utterance = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    return espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                        espeakCHARS_UTF8 | espeakENDPAUSE, &message, utterance) == EE_OK;
  }

  void cancel() override { espeak_Cancel(); }
};

}  // namespace

std::unique_ptr<SpeechBackend> startEspeak(std::string& why) {
  // Without DONT_EXIT the library ends the process when it cannot find its data.
  if (espeak_Initialize(AUDIO_OUTPUT_PLAYBACK, 0, nullptr, espeakINITIALIZE_DONT_EXIT) < 0) {
    why = "the library could not start";
    return nullptr;
  }
  if (espeak_SetVoiceByName(kVoice) != EE_OK) {
    espeak_Terminate();
    why = "no Mandarin voice";
    return nullptr;
  }
  espeak_SetSynthCallback(synthEvents);
  return std::make_unique<EspeakBackend>();
}

}  // namespace engine
