// The HTTP client over the browser's transport, built with Emscripten and run by node against
// run_probe.js (a local server and an XMLHttpRequest over node's http, which is what the
// runtime's fetch is made of). The main loop plays frames: each drains the queue as the
// director does, then lets the current stage go on. Prints one line a check; exits 1 when any
// failed.

#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/http/HttpClient.h"

namespace {

using engine::HttpClient;
using engine::HttpResponse;

struct Stage {
  const char* name;
  std::function<void()> begin;
  // Called once a frame after begin; true when the stage is over (its checks made).
  std::function<bool()> over;
};

class Probe {
 public:
  explicit Probe(std::string base) : base_(std::move(base)) {}

  void run() {
    stages_ = makeStages();
    emscripten_set_main_loop_arg([](void* self) { static_cast<Probe*>(self)->frame(); }, this, 0,
                                 0);
  }

 private:
  std::vector<Stage> makeStages();

  void frame() {
    queue_.drain();
    ++frames_;
    if (stage_ == stages_.size()) {
      std::printf("%d failed\n", failures_);
      emscripten_cancel_main_loop();
      emscripten_force_exit(failures_ == 0 ? 0 : 1);
      return;
    }
    Stage& stage = stages_[stage_];
    if (!begun_) {
      begun_ = true;
      stageStart_ = frames_;
      answers_.clear();
      stage.begin();
    } else if (stage.over()) {
      next();
    } else if (frames_ - stageStart_ > kPatienceFrames) {
      check(false, std::string(stage.name) + " never ended");
      next();
    }
  }

  void next() {
    ++stage_;
    begun_ = false;
  }

  void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures_;
  }

  void ask(const std::string& url) {
    const size_t slot = answers_.size();
    answers_.emplace_back();
    client_.get(url, std::to_string(slot),
                [this, slot, stage = stage_](const HttpResponse& response) {
                  if (stage != stage_ || answers_[slot]) {
                    check(false, "a handler ran late or twice: " + response.tag);
                    return;
                  }
                  answers_[slot] = response;
                });
  }

  bool allAnswered() const {
    for (const auto& answer : answers_)
      if (!answer) return false;
    return true;
  }

  int framesInStage() const { return frames_ - stageStart_; }

  // A frame is a browser animation frame or node's stand-in for one; generous either way.
  static constexpr int kPatienceFrames = 3000;

  const std::string base_;
  engine::MainThreadQueue queue_;
  HttpClient client_{queue_};
  std::vector<Stage> stages_;
  std::vector<std::optional<HttpResponse>> answers_;
  size_t stage_ = 0;
  bool begun_ = false;
  int frames_ = 0;
  int stageStart_ = 0;
  int failures_ = 0;
};

std::vector<Stage> Probe::makeStages() {
  const size_t cap = HttpClient::kMaxBodyBytes;
  struct Expected {
    std::string url;
    bool succeeded;
    long status;
    std::string body;
    std::string errorPart;
  };
  // Asked all at once: answered in order, each as it should be.
  const std::vector<Expected> table = {
      {base_ + "ok", true, 200, "{\"ok\":1}", ""},
      {"ftp://127.0.0.1/x", false, 0, "", "http and https"},
      {base_ + "status/404", false, 404, "status 404", "404"},
      {base_ + "bytes/" + std::to_string(cap), true, 200, std::string(cap, 'x'), ""},
      {base_ + "bytes/" + std::to_string(cap + 1), false, 200, "", "larger than"},
      {base_ + "chunked/" + std::to_string(cap + 1), false, 200, "", "larger than"},
      {base_ + "redirect?to=/ok", true, 200, "{\"ok\":1}", ""},
      {"file:///dev/null", false, 0, "", "http and https"},
      {"http://127.0.0.1:1/refused", false, 0, "", ""},
  };
  std::vector<Stage> stages;
  stages.push_back(
      {"answers",
       [this, table] {
         for (const Expected& row : table)
           ask(row.url);
         check(client_.unanswered() == table.size(), "all unanswered at first");
       },
       [this, table] {
         if (!allAnswered()) return false;
         for (size_t i = 0; i < table.size(); ++i) {
           const Expected& row = table[i];
           const HttpResponse& answer = *answers_[i];
           check(answer.tag == std::to_string(i) && answer.succeeded == row.succeeded &&
                     answer.status == row.status && answer.body == row.body &&
                     answer.error.empty() == row.succeeded &&
                     answer.error.find(row.errorPart) != std::string::npos,
                 row.url.substr(0, 60) + ": " + std::to_string(answer.status) + " " + answer.error);
         }
         check(client_.unanswered() == 0, "none unanswered at the end");
         return true;
       }});
  stages.push_back({"time-out",
                    [this] {
                      client_.setTotalTimeout(std::chrono::milliseconds(300));
                      ask(base_ + "slow");
                    },
                    [this] {
                      if (!answers_[0]) return false;
                      check(!answers_[0]->succeeded && answers_[0]->status == 0 &&
                                answers_[0]->error.find("timed out") != std::string::npos,
                            "the total time-out: " + answers_[0]->error);
                      return true;
                    }});
  // Only an abort ends the slow transfer in time; nothing of it or of the request waiting
  // behind it arrives, and the client goes on.
  stages.push_back({"cancel in flight",
                    [this] {
                      client_.setTotalTimeout(std::chrono::seconds(60));
                      ask(base_ + "slow");
                      ask(base_ + "ok");
                    },
                    [this, cancelled = false]() mutable {
                      if (framesInStage() < 20) return false;
                      if (!cancelled) {
                        cancelled = true;
                        client_.cancelAll();
                        check(client_.unanswered() == 0, "a cancel leaves none unanswered");
                        ask(base_ + "ok");
                      }
                      if (!answers_[2]) return false;
                      check(answers_[2]->succeeded, "usable after a cancel");
                      check(!answers_[0] && !answers_[1], "no cancelled handler ran");
                      return true;
                    }});
  stages.push_back({"cancel queued",
                    [this] {
                      ask("ftp://127.0.0.1/x");
                      check(queue_.pending() == 1,
                            "a refused scheme is answered through the queue");
                      client_.cancelAll();
                    },
                    [this] {
                      if (framesInStage() < 5) return false;
                      check(!answers_[0], "a cancel drops an answer already queued");
                      return true;
                    }});
  return stages;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: probe BASE_URL\n");
    return 2;
  }
  // Lives on: the main loop outlasts main().
  static Probe probe(argv[1]);
  probe.run();
  return 0;
}
