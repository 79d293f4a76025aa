/*
 * Puts off picking a speech system until the first speak call, which tries the candidates in order
 * and gives the winner the finish callback stored earlier.
 */
#include "engine/platform/speech/SystemSpeech.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "speech";

// Chooses on the first utterance and hands everything to what it chose.
class ChoosingBackend : public SpeechBackend {
 public:
  // Only kept here: choose() passes it on once, so it must be set before the first utterance.
  void setFinished(Finished finished) override { finished_ = std::move(finished); }

  bool speak(uint64_t id, const std::string& text) override {
    if (!chosen_) choose();
    // False without a voice, so Speech never counts the utterance as being spoken.
    return voice_ && voice_->speak(id, text);
  }

  void cancel() override {
    if (voice_) voice_->cancel();
  }

 private:
  void choose() {
    // Set before the attempts, so a failure is final and later utterances do not try the systems
    // again.
    chosen_ = true;
    std::string dispatcherWhy, espeakWhy;
    voice_ = connectSpeechDispatcher(dispatcherWhy);
    if (voice_) {
      ENGINE_LOGI(kTag, "the game speaks through speech-dispatcher");
    } else if ((voice_ = startEspeak(espeakWhy))) {
      ENGINE_LOGI(kTag, "the game speaks with espeak-ng (speech-dispatcher: %s)",
                  dispatcherWhy.c_str());
    } else {
      ENGINE_LOGW(kTag, "the game cannot speak here (speech-dispatcher: %s; espeak-ng: %s)",
                  dispatcherWhy.c_str(), espeakWhy.c_str());
      return;
    }
    voice_->setFinished(finished_);
  }

  Finished finished_;
  std::unique_ptr<SpeechBackend> voice_;
  bool chosen_ = false;
};

}  // namespace

std::unique_ptr<SpeechBackend> createSystemSpeech() {
  return std::make_unique<ChoosingBackend>();
}

}  // namespace engine
