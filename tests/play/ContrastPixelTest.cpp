// The contrast the player sees, from the drawn pixels of the real package with the real
// fonts: the page text on the cream panel, an option label on its button and the quit
// question's text on the pop-up, each as WCAG's contrast ratio between the ink (the glyphs'
// pixel farthest from the background) and the background (the commonest pixel around the
// text). The game's own blue gives about 2.5:1; high contrast must give at least 7:1.

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "app/GameApp.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Label.h"
#include "engine/platform/audio/AudioEngine.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "engine/platform/files/FileUtils.h"
#include "engine/platform/store/UserDefault.h"
#include "play/PlayScene.h"
#include "tests/support/EngineTestFixture.h"
#include "widgets/AlertNode.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// WCAG 2's relative luminance of an sRGB colour.
double luminance(Uint8 r, Uint8 g, Uint8 b) {
  auto linear = [](Uint8 value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double ratio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class ContrastPixelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FileUtils::getInstance()->setSearchPaths({PATHFORK_PACKAGE_DIR});
    AudioEngine::getInstance()->setDevice(std::make_unique<RecordingAudioDevice>());
  }
  void TearDown() override {
    director()->reset();
    backend.reset();
    AudioEngine::destroyInstance();
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    EngineTest::TearDown();
  }

  // A fresh stage drawn by the software renderer into a surface (the director's reset lets
  // go of the last one's renderer).
  bool startBackend() {
    director()->reset();
    backend.reset();
    std::string error;
    backend = SdlBackend::createHeadless(
        Size(320, 568), 2.0f,
        [](const std::string& name) {
          const fs::path path = fs::path(PATHFORK_PACKAGE_DIR) / name;
          return fs::exists(path) ? path.string() : std::string();
        },
        &error);
    EXPECT_NE(backend, nullptr) << error;
    if (!backend) return false;
    director()->setDesignResolutionSize(320, 568);
    director()->setContentScaleFactor(2.0f);
    return true;
  }

  // The ratio of the ink to the background inside a rectangle of design units.
  double contrastIn(const Rect& area) {
    director()->drawScene();
    SDL_Surface* surface = backend->targetSurface();
    std::map<Uint32, int> counts;
    std::vector<Uint32> pixels;
    const int left = static_cast<int>(area.origin.x * 2), right = left + area.size.width * 2;
    const int top = static_cast<int>((568 - area.origin.y - area.size.height) * 2);
    const int bottom = top + static_cast<int>(area.size.height * 2);
    for (int y = std::max(top, 0); y < std::min(bottom, surface->h); ++y) {
      for (int x = std::max(left, 0); x < std::min(right, surface->w); ++x) {
        const Uint32 value = static_cast<Uint32*>(surface->pixels)[y * surface->w + x];
        ++counts[value];
        pixels.push_back(value);
      }
    }
    if (counts.empty()) return 0;
    Uint32 background = counts.begin()->first;
    for (const auto& [value, count] : counts)
      if (count > counts[background]) background = value;
    auto lum = [surface](Uint32 value) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
      return luminance(r, g, b);
    };
    const double paper = lum(background);
    double best = 1.0;
    for (Uint32 value : pixels)
      best = std::max(best, ratio(lum(value), paper));
    return best;
  }

  // A label's box on the screen, cut to `within`.
  static Rect boxOf(const Node* node, const Rect& within) {
    const Size& size = node->getContentSize();
    const Vec2 low = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 high = node->convertToWorldSpace(Vec2(size.width, size.height));
    const float x0 = std::max(low.x, within.origin.x), y0 = std::max(low.y, within.origin.y);
    const float x1 = std::min(high.x, within.origin.x + within.size.width);
    const float y1 = std::min(high.y, within.origin.y + within.size.height);
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
  }

  struct Measured {
    double pageText = 0, optionLabel = 0, popupText = 0;
  };

  // The opening of start with its options up, then the quit question over it.
  Measured measure(bool highContrast) {
    Measured out;
    if (!startBackend()) return out;
    GameApp app;
    app.setComfort(Comfort::HighContrast, highContrast);
    app.currentSituation = Situation::Start;
    Scene* scene = PlayScene::createScene();
    director()->runWithScene(scene);
    auto* play = static_cast<PlayScene*>(scene->getChildren().front().get());
    const size_t before = trace.events.size();
    auto drawn = [&] {
      for (size_t i = before; i < trace.events.size(); ++i)
        if (trace.events[i].kind == "quiz") return true;
      return false;
    };
    if (!runner.advanceUntil(drawn, 15)) return out;
    runner.advance(0.5);

    const Label* text = nullptr;
    const UIButtonOption* option = nullptr;
    const UIButtonOption* close = nullptr;
    for (const auto& child : play->getChildren()) {
      if (auto* label = dynamic_cast<Label*>(child.get())) text = label;
      if (auto* button = dynamic_cast<UIButtonOption*>(child.get())) {
        if (button->getName() == "option_A") option = button;
        if (button->getName() == "close") close = button;
      }
    }
    if (!text || !option || !close) return out;
    // The panel's inside clear of its border and rounded corners (x 10 to 310, cy - 14 down
    // to the buttons' top, cy - 112), and the middle of a button, clear of its corners.
    out.pageText = contrastIn(boxOf(text, Rect(10, 284 - 110, 300, 96)));
    const Vec2 middle = option->convertToWorldSpace(Vec2());
    out.optionLabel = contrastIn(Rect(middle.x - 48, middle.y - 14, 96, 28));

    runner.tap(close->convertToWorldSpace(Vec2()));
    runner.advance(1.0);
    const Label* question = nullptr;
    for (const auto& child : play->getChildren()) {
      if (auto* alert = dynamic_cast<AlertNode*>(child.get())) {
        for (const auto& part : alert->getChildren())
          if (auto* label = dynamic_cast<Label*>(part.get())) question = label;
      }
    }
    if (question) out.popupText = contrastIn(boxOf(question, Rect(0, 0, 320, 568)));
    return out;
  }

  std::unique_ptr<SdlBackend> backend;
};

TEST_F(ContrastPixelTest, TheGamesBlueIsAboutTwoAndAHalfAndHighContrastAtLeastSeven) {
  const Measured usual = measure(false);
  const Measured high = measure(true);
  const struct {
    const char* what;
    double usual, high;
  } rows[] = {
      {"page text on the cream panel", usual.pageText, high.pageText},
      {"option label on its button", usual.optionLabel, high.optionLabel},
      {"the quit question on the pop-up", usual.popupText, high.popupText},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_GT(row.usual, 2.3);
    EXPECT_LT(row.usual, 2.8);
    EXPECT_GE(row.high, 7.0);
  }
}

}  // namespace
