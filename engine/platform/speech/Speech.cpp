#include "engine/platform/speech/Speech.h"

#include <set>
#include <utility>

#include "engine/base/Trace.h"

namespace engine {

struct Speech::Ledger {
  std::set<uint64_t> speaking;
  ActivityListener listener;

  void tell(bool active) const {
    if (listener) listener(active);
  }
  void finish(uint64_t id) {
    if (speaking.erase(id) == 0) return;  // cut off before its finish came
    if (speaking.empty()) tell(false);
  }
};

namespace {

std::unique_ptr<Speech>& instanceSlot() {
  static std::unique_ptr<Speech> instance;
  return instance;
}

}  // namespace

Speech* Speech::getInstance() {
  std::unique_ptr<Speech>& slot = instanceSlot();
  if (!slot) slot.reset(new Speech());
  return slot.get();
}

void Speech::destroyInstance() {
  instanceSlot().reset();
}

Speech::Speech() : ledger_(std::make_shared<Ledger>()) {}

Speech::~Speech() {
  // Quietly: whoever listens may be gone already at the end of the process.
  ledger_->listener = nullptr;
  dropBackend();
}

void Speech::dropBackend() {
  // The backend goes first, so that none of its threads tells anything into the new ledger;
  // finishes already queued hold the old one, which forgets them.
  backend_.reset();
  const bool wasSpeaking = !ledger_->speaking.empty();
  auto fresh = std::make_shared<Ledger>();
  fresh->listener = std::move(ledger_->listener);
  ledger_ = std::move(fresh);
  if (wasSpeaking) ledger_->tell(false);
}

void Speech::setBackend(std::unique_ptr<SpeechBackend> backend, MainThreadQueue* queue) {
  dropBackend();
  if (!backend || !queue) return;
  std::weak_ptr<Ledger> ledger = ledger_;
  backend->setFinished([ledger, queue](uint64_t id) {
    queue->post([ledger, id] {
      if (auto alive = ledger.lock()) alive->finish(id);
    });
  });
  backend_ = std::move(backend);
}

void Speech::setActivityListener(ActivityListener listener) {
  ledger_->listener = std::move(listener);
}

void Speech::say(const std::string& text) {
  if (text.empty()) return;
  saidSinceStop_ = true;
  if (Trace::active()) Trace::emit("speech", {{"text", Value(text)}});
  if (!backend_) return;
  const uint64_t id = nextId_++;
  if (!backend_->speak(id, text)) return;
  const bool first = ledger_->speaking.empty();
  ledger_->speaking.insert(id);
  if (first) ledger_->tell(true);
}

void Speech::stop() {
  if (!saidSinceStop_) return;
  saidSinceStop_ = false;
  if (Trace::active()) Trace::emit("speech", {{"stop", Value(true)}});
  if (backend_) backend_->cancel();
  if (ledger_->speaking.empty()) return;
  ledger_->speaking.clear();
  ledger_->tell(false);
}

bool Speech::isSpeaking() const {
  return !ledger_->speaking.empty();
}

}  // namespace engine
