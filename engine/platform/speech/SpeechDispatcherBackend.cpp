// speech-dispatcher through its client library: the player's own speech settings (voice,
// rate, output module) apply, and the game queues behind other programs' speech as a screen
// reader does.

#include <libspeechd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/platform/speech/SystemSpeech.h"

namespace engine {
namespace {

// The client library calls back with the message's number alone, not with the connection, on
// a thread of its own. The one connection of the process tells its finishes here.
struct Route {
  std::mutex mutex;
  SpeechBackend::Finished finished;
  std::map<int, uint64_t> utterances;  // message number -> utterance
  // Messages that ended before spd_say had told their number (a very short one).
  std::set<int> endedEarly;
};

Route& route() {
  static Route instance;
  return instance;
}

void messageOver(size_t message, size_t, SPDNotificationType) {
  Route& r = route();
  SpeechBackend::Finished tell;
  uint64_t id = 0;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    auto found = r.utterances.find(static_cast<int>(message));
    if (found == r.utterances.end()) {
      r.endedEarly.insert(static_cast<int>(message));
      return;
    }
    id = found->second;
    r.utterances.erase(found);
    tell = r.finished;
  }
  if (tell) tell(id);
}

class SpeechDispatcherBackend : public SpeechBackend {
 public:
  explicit SpeechDispatcherBackend(SPDConnection* connection) : connection_(connection) {}

  ~SpeechDispatcherBackend() override {
    {
      std::lock_guard<std::mutex> lock(route().mutex);
      route().finished = nullptr;
      route().utterances.clear();
      route().endedEarly.clear();
    }
    spd_cancel(connection_);
    spd_close(connection_);  // joins the library's thread
  }

  void setFinished(Finished finished) override {
    std::lock_guard<std::mutex> lock(route().mutex);
    route().finished = std::move(finished);
  }

  bool speak(uint64_t id, const std::string& text) override {
    // Not under the route's lock: spd_say waits for the answer that the library's thread
    // reads, and that thread may be waiting for the lock to tell an earlier finish.
    const int message = spd_say(connection_, SPD_TEXT, text.c_str());
    if (message < 0) return false;
    Route& r = route();
    bool over = false;
    SpeechBackend::Finished tell;
    {
      std::lock_guard<std::mutex> lock(r.mutex);
      over = r.endedEarly.erase(message) > 0;
      if (!over) r.utterances[message] = id;
      tell = r.finished;
    }
    if (over && tell) tell(id);
    return true;
  }

  void cancel() override { spd_cancel(connection_); }

 private:
  SPDConnection* connection_;
};

}  // namespace

std::unique_ptr<SpeechBackend> connectSpeechDispatcher(std::string& why) {
  char* error = nullptr;
  // Started by the library when no server runs yet, as every client of it does.
  SPDConnection* connection =
      spd_open2("pathfork", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
  if (!connection) {
    why = error ? error : "no connection";
    std::free(error);
    return nullptr;
  }
  std::free(error);
  spd_set_language(connection, "zh");
  connection->callback_end = messageOver;
  connection->callback_cancel = messageOver;
  spd_set_notification_on(connection, SPD_END);
  spd_set_notification_on(connection, SPD_CANCEL);
  return std::make_unique<SpeechDispatcherBackend>(connection);
}

}  // namespace engine
