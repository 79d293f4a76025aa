// The headless session's trace: a trace that cannot be written says why, nothing is written
// after its first failure, and the run stops in the frame it failed. Its frames: none drawn
// but the screenshots'.

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Layer.h"
#include "engine/core/Renderer.h"
#include "launch/HeadlessSession.h"
#include "launch/InputScript.h"
#include "tests/support/EngineTestFixture.h"

namespace {

using namespace engine;
using engine::testing::EngineTest;
using engine::testing::kFrame;

// A disk that fills up when told to: it keeps what it is given until `full`, then every
// write fails as a full disk's does. Unbuffered, so that every line is written at once.
struct FillingFile {
  std::string written;
  bool full = false;

  std::FILE* open() {
    cookie_io_functions_t io{};
    io.write = [](void* cookie, const char* data, size_t size) -> ssize_t {
      auto* file = static_cast<FillingFile*>(cookie);
      if (file->full) {
        errno = ENOSPC;
        return -1;
      }
      file->written.append(data, size);
      return static_cast<ssize_t>(size);
    };
    std::FILE* stream = fopencookie(this, "w", io);
    if (stream) std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
  }
};

std::FILE* openDevFull(int buffering) {
  std::FILE* stream = std::fopen("/dev/full", "w");
  if (stream) std::setvbuf(stream, nullptr, buffering, buffering == _IONBF ? 0 : BUFSIZ);
  return stream;
}

TEST(SessionTraceSinkTest, SaysWhyItsTraceCannotBeWritten) {
  struct Row {
    const char* what;
    std::function<std::FILE*()> open;
    std::string error;  // "" = every line written
  };
  const std::string full = std::strerror(ENOSPC);
  const Row rows[] = {
      {"a file with room", [] { return std::tmpfile(); }, ""},
      {"a full disk, found at the flush", [] { return openDevFull(_IOFBF); }, full},
      {"a full disk, found at the write", [] { return openDevFull(_IONBF); }, full},
  };
  for (const Row& row : rows) {
    std::FILE* out = row.open();
    ASSERT_NE(out, nullptr) << row.what;
    SessionTraceSink sink(out);
    sink.record(0.5, "scene", {{"name", Value("TitleScene")}});
    EXPECT_EQ(sink.failed(), !row.error.empty()) << row.what;
    EXPECT_EQ(sink.writeError(), row.error) << row.what;
    EXPECT_EQ(sink.count("scene"), 1) << row.what;
    EXPECT_EQ(sink.close(), row.error.empty()) << row.what;
  }
}

TEST(SessionTraceSinkTest, WritesNothingAfterItsFirstFailure) {
  FillingFile file;
  SessionTraceSink sink(file.open());
  sink.record(0.0, "scene", {{"name", Value("TitleScene")}});
  file.full = true;
  sink.record(1.0, "quiz", {{"page", Value(1)}});
  file.full = false;  // room again: a trace with its second line missing would pass for whole
  sink.record(2.0, "quiz", {{"page", Value(2)}});

  EXPECT_EQ(file.written,
            JsonLinesTraceSink::formatLine(0.0, "scene", {{"name", Value("TitleScene")}}));
  EXPECT_TRUE(sink.failed());
  EXPECT_EQ(sink.count("quiz"), 2) << "events are still counted for until";
  EXPECT_FALSE(sink.close());
}

class HeadlessSessionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    backend = SdlBackend::createHeadless(
        Size(320, 568), 2.0f, [](const std::string&) { return std::string(); }, &error);
    ASSERT_NE(backend, nullptr) << error;
  }
  void TearDown() override {
    backend.reset();
    EngineTest::TearDown();
  }

  // A fresh clock and stage, and a disk that fills up `seconds` into the run (at once for 0),
  // where the game emits an event that can then not be written.
  void startRun(double seconds) {
    director()->reset();
    director()->setDesignResolutionSize(320, 568);
    director()->setContentScaleFactor(2.0f);
    Layer* layer = startScene();
    auto fill = [this] {
      file.full = true;
      Trace::emit("probe");
    };
    if (seconds == 0) {
      fill();
    } else if (seconds > 0) {
      layer->runAction(Sequence::create({Delay::create(seconds), CallFunc::create(fill)}));
    }
  }

  std::unique_ptr<SdlBackend> backend;
  FillingFile file;
};

TEST_F(HeadlessSessionTest, StopsInTheFrameItsTraceFails) {
  struct Row {
    const char* script;
    double fullAt;  // < 0: never
    double end;     // the virtual time the run ends at
    int status;
  };
  const Row rows[] = {
      {"wait 3\n", -1, 3.0, 0},
      {"wait 3\n", 1.0, 1.0, 1},
      {"wait 1\nwait 2\n", 0, 0.0, 1},  // before the first command
      {"wait 0.5\nwait 0.5\nwait 2\n", 0.75, 0.75, 1},
      {"hold 160 284 3\n", 1.0, 1.0, 1},
      {"keyhold Space 3\n", 1.0, 1.0, 1},
      {"until never 3\n", 1.0, 1.0, 1},
      {"wait 1\nquit\n", 0.5, 0.5, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    std::string error;
    const auto commands = parseInputScript(row.script, error);
    ASSERT_TRUE(commands) << error;
    file = FillingFile();
    SessionTraceSink sink(file.open());
    Trace::setSink(&sink);
    startRun(row.fullAt);

    HeadlessSession session(*backend, sink, 600.0, "");
    EXPECT_EQ(session.run(*commands), row.status);
    EXPECT_NEAR(director()->getTotalTime(), row.end, kFrame);
    EXPECT_EQ(sink.failed(), row.status != 0);
    Trace::setSink(nullptr);
    sink.close();
  }
}

TEST_F(HeadlessSessionTest, DrawsNoFrameButItsScreenshotsShowTheSceneAsItIsThen) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pathfork-session-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Layer* layer = startScene();
  // A square sliding right across the black stage for a second: every frame has a change.
  ColorLayer* square = ColorLayer::create(Color4B(255, 0, 0, 255), 20, 20);
  square->setPosition(0, 0);
  layer->addChild(square);
  square->runAction(MoveTo::create(1.0, Vec2(200, 0)));
  CountingRenderer counting;
  director()->setRenderer(&counting);
  const unsigned long drawnBefore = director()->getDrawnFrames();

  std::string error;
  const auto commands = parseInputScript("wait 1.5\nscreenshot moved\nwait 0.5\n", error);
  ASSERT_TRUE(commands) << error;
  SessionTraceSink sink(nullptr);
  {
    HeadlessSession session(*backend, sink, 600.0, folder.string());
    EXPECT_EQ(session.run(*commands), 0);
  }
  EXPECT_EQ(counting.frames, 0) << "no frame was drawn";
  EXPECT_EQ(director()->getDrawnFrames(), drawnBefore + 1) << "the screenshot's";
  EXPECT_EQ(director()->getRenderer(), &counting) << "given back when the session ends";
  director()->setRenderer(nullptr);

  SDL_Surface* shot = IMG_Load((folder / "moved.png").string().c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(shot);
  ASSERT_NE(pixels, nullptr);
  // Design units at twice the size, y from the top: the square's middle where it ended, and
  // where it began.
  auto redAt = [pixels](int x, int y) {
    const auto* p = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch + x * 4;
    return p[0] > 200 && p[1] < 50 && p[2] < 50;
  };
  EXPECT_TRUE(redAt(2 * 210, pixels->h - 2 * 10));
  EXPECT_FALSE(redAt(2 * 10, pixels->h - 2 * 10));
  SDL_FreeSurface(pixels);
  std::filesystem::remove_all(folder);
}

}  // namespace
