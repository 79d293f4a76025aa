#include "launch/HeadlessSession.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/runtime/Director.h"
#include "net/ApiCenter.h"

using engine::Vec2;

void SessionTraceSink::record(double time, const std::string& kind,
                              const engine::ValueDict& fields) {
  ++counts_[kind];
  if (!out_ || failed()) return;
  const std::string line = engine::JsonLinesTraceSink::formatLine(time, kind, fields);
  errno = 0;
  // The stream's error mark as well: a stream may take a line it then fails to pass on.
  if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fflush(out_) != 0 ||
      std::ferror(out_)) {
    fail(errno);
  }
}

void SessionTraceSink::fail(int error) {
  if (!failed()) writeError_ = error ? std::strerror(error) : "a write failed";
}

bool SessionTraceSink::close() {
  if (out_) {
    errno = 0;
    if (std::fclose(out_) != 0) fail(errno);
    out_ = nullptr;
  }
  return !failed();
}

long SessionTraceSink::count(const std::string& kind) const {
  auto found = counts_.find(kind);
  return found == counts_.end() ? 0 : found->second;
}

namespace {

// What the web API may cost a run in real time: its own time-out, and a moment for the
// failure to come through, so that even an address that never answers is met in the frame
// after its request.
constexpr auto kWebApiWaitBudget =
    engine::HttpClient::kDefaultTotalTimeout + std::chrono::seconds(1);

}  // namespace

HeadlessSession::HeadlessSession(engine::SdlBackend& backend, SessionTraceSink& trace,
                                 double maxTime, std::string screenshotsDir)
    : backend_(backend),
      trace_(trace),
      maxTime_(maxTime),
      screenshotsDir_(std::move(screenshotsDir)),
      answers_(
          engine::Director::getInstance()->getTaskQueue(),
          [] { return ApiCenter::getInstance()->unansweredRequests(); }, kWebApiWaitBudget) {
  // The virtual clock runs far ahead of the network: every frame first lets the answers
  // asked for arrive, so a run sees the web API as if it answered at once.
  runner_.setBeforeFrame([this] { answers_.beforeFrame(); });
  // Nobody looks at a headless frame, so none is drawn: a screenshot draws the scene itself,
  // with every picture as it is then.
  engine::Director* director = engine::Director::getInstance();
  replacedRenderer_ = director->getRenderer();
  director->setRenderer(nullptr);
}

HeadlessSession::~HeadlessSession() {
  engine::Director::getInstance()->setRenderer(replacedRenderer_);
}

bool HeadlessSession::timeLeft() const {
  return !trace_.failed() && runner_.now() + engine::kTimeEpsilon < maxTime_;
}

void HeadlessSession::advance(double seconds) {
  double left = std::min(seconds, std::max(0.0, maxTime_ - runner_.now()));
  // A frame at a time, so that a trace that fails mid-wait ends the run in that frame; the
  // runner carries the part of a frame that is left over, as one long advance would.
  const double frame = runner_.frameSeconds();
  for (; left >= frame && !trace_.failed(); left -= frame)
    runner_.advance(frame);
  if (!trace_.failed()) runner_.advance(left);
}

bool HeadlessSession::optionCentre(const std::string& which, Vec2& centre) const {
  // The option buttons are the scene's nodes named "option_A" and "option_B" (the play
  // screen names them so); A is the right-hand one.
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return false;
  const std::string name = "option_" + which;
  std::vector<engine::Node*> open{scene};
  while (!open.empty()) {
    engine::Node* node = open.back();
    open.pop_back();
    if (node->getName() == name && node->isVisible()) {
      const engine::Size& size = node->getContentSize();
      centre = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
      return true;
    }
    for (const auto& child : node->getChildren())
      open.push_back(child.get());
  }
  return false;
}

int HeadlessSession::run(const std::vector<ScriptCommand>& commands) {
  using Kind = ScriptCommand::Kind;
  for (const ScriptCommand& c : commands) {
    if (!timeLeft()) break;
    const auto& n = c.numbers;
    switch (c.kind) {
      case Kind::Wait:
        advance(n[0]);
        break;
      case Kind::Until: {
        const long seen = trace_.count(c.word);
        const double limit = n.empty() ? 30.0 : n[0];
        const bool arrived =
            runner_.advanceUntil([&] { return trace_.count(c.word) > seen || !timeLeft(); }, limit);
        if ((!arrived || trace_.count(c.word) == seen) && !trace_.failed()) {
          ENGINE_LOGW("headless", "line %d: no \"%s\" event within %.3f s", c.line, c.word.c_str(),
                      limit);
        }
        break;
      }
      case Kind::Tap:
        runner_.tap(Vec2(static_cast<float>(n[0]), static_cast<float>(n[1])));
        break;
      case Kind::Hold:
        runner_.touchDown(Vec2(static_cast<float>(n[0]), static_cast<float>(n[1])));
        advance(n[2]);
        runner_.touchUp(Vec2(static_cast<float>(n[0]), static_cast<float>(n[1])));
        break;
      case Kind::Swipe:
        runner_.swipe(Vec2(static_cast<float>(n[0]), static_cast<float>(n[1])),
                      Vec2(static_cast<float>(n[2]), static_cast<float>(n[3])));
        break;
      case Kind::Option: {
        Vec2 centre;
        if (optionCentre(c.word, centre)) {
          runner_.tap(centre);
        } else {
          ENGINE_LOGW("headless", "line %d: no option %s on the screen", c.line, c.word.c_str());
        }
        break;
      }
      case Kind::Key:
      case Kind::KeyHold: {
        engine::KeyEvent event;
        event.key = c.key;
        if (c.kind == Kind::Key) {
          runner_.pressKey(event);
        } else {
          runner_.keyDown(event);
          advance(n[0]);
          runner_.keyUp(event);
        }
        break;
      }
      case Kind::Screenshot: {
        const std::string path = screenshotsDir_ + "/" + c.word + ".png";
        if (!backend_.saveScreenshot(path)) {
          ENGINE_LOGW("headless", "line %d: could not write %s", c.line, path.c_str());
        }
        break;
      }
      case Kind::Quit:
        return trace_.failed() ? 1 : 0;
    }
  }
  return trace_.failed() ? 1 : 0;
}
