// espeak-ng's library, for machines without a speech server: the Mandarin voice, played by
// the library's own sound output while the game's music goes on through SDL.

#include <espeak-ng/speak_lib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/platform/speech/SystemSpeech.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kVoice = "cmn";
// Where the library cannot open the sound output it never ends a message until it is
// cancelled, and the music would stay lowered under a voice nobody hears. So an utterance
// counts as over, at the latest, this long after the one before it: far longer than the
// voice takes (about four characters a second).
constexpr auto kLongestStart = std::chrono::seconds(2);
constexpr auto kLongestPerCharacter = std::chrono::milliseconds(600);

// The library is one per process and calls back on its own thread with nothing but the
// message's user data (the utterance), so the one backend tells its finishes here.
struct Route {
  std::mutex mutex;
  std::condition_variable changed;
  SpeechBackend::Finished finished;
  // Utterances not over yet, in the order they are spoken, each with its latest end.
  std::deque<std::pair<uint64_t, Clock::time_point>> due;
  bool quit = false;
};

Route& route() {
  static Route instance;
  return instance;
}

size_t characters(const std::string& text) {
  size_t count = 0;
  for (unsigned char byte : text)
    count += (byte & 0xC0) != 0x80;
  return count;
}

int synthEvents(short*, int, espeak_EVENT* events) {
  for (espeak_EVENT* event = events; event && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
    // The last event of a message, whether it was spoken out or cancelled.
    if (event->type != espeakEVENT_MSG_TERMINATED) continue;
    const auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(event->user_data));
    SpeechBackend::Finished tell;
    {
      std::lock_guard<std::mutex> lock(route().mutex);
      auto& due = route().due;
      for (auto it = due.begin(); it != due.end(); ++it) {
        if (it->first != id) continue;
        due.erase(it);
        break;
      }
      tell = route().finished;
    }
    if (tell) tell(id);
  }
  return 0;  // go on
}

// Tells the utterances whose latest end has passed as over. Their real end, should it come
// later, finds nothing left to finish.
void watchOverdue() {
  Route& r = route();
  std::unique_lock<std::mutex> lock(r.mutex);
  while (!r.quit) {
    if (r.due.empty()) {
      r.changed.wait(lock);
      continue;
    }
    if (Clock::now() < r.due.front().second) {
      r.changed.wait_until(lock, r.due.front().second);
      continue;
    }
    const uint64_t id = r.due.front().first;
    r.due.pop_front();
    SpeechBackend::Finished tell = r.finished;
    lock.unlock();
    if (tell) tell(id);
    lock.lock();
  }
}

class EspeakBackend : public SpeechBackend {
 public:
  EspeakBackend() {
    {
      std::lock_guard<std::mutex> lock(route().mutex);
      route().quit = false;
      route().due.clear();
    }
    watcher_ = std::thread(watchOverdue);
  }

  ~EspeakBackend() override {
    espeak_Cancel();
    espeak_Terminate();  // its threads are gone after this
    {
      std::lock_guard<std::mutex> lock(route().mutex);
      route().finished = nullptr;
      route().quit = true;
      route().due.clear();
    }
    route().changed.notify_all();
    watcher_.join();
  }

  void setFinished(Finished finished) override {
    std::lock_guard<std::mutex> lock(route().mutex);
    route().finished = std::move(finished);
  }

  bool speak(uint64_t id, const std::string& text) override {
    {
      // Before the library has it, so that its end always finds the utterance here.
      std::lock_guard<std::mutex> lock(route().mutex);
      auto& due = route().due;
      const Clock::time_point after = due.empty() ? Clock::now() : due.back().second;
      const auto longest =
          kLongestStart + kLongestPerCharacter * static_cast<long>(characters(text));
      due.emplace_back(id, after + longest);
    }
    route().changed.notify_all();
    unsigned int message = 0;
    void* utterance = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_UTF8 | espeakENDPAUSE, &message, utterance) == EE_OK) {
      return true;
    }
    std::lock_guard<std::mutex> lock(route().mutex);
    if (!route().due.empty() && route().due.back().first == id) route().due.pop_back();
    return false;
  }

  void cancel() override {
    espeak_Cancel();  // tells the end of every message it had
    std::lock_guard<std::mutex> lock(route().mutex);
    route().due.clear();
  }

 private:
  std::thread watcher_;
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
