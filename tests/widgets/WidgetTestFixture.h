#pragma once
// A running scene for the widgets: their pictures at sizes that make the layout easy to
// check, an application object over an in-memory store, and a recording sound device.

#include <map>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Layer.h"
#include "engine/platform/audio/AudioEngine.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "engine/platform/store/UserDefault.h"
#include "tests/support/EngineTestFixture.h"

namespace widgets_testing {

using PictureSizes = std::map<std::string, std::pair<int, int>>;

// Pixels; at content scale 2 the design sizes are half of these.
inline PictureSizes widgetPictures() {
  return {
      {"option_btn.png", {400, 120}},       // 200 x 60: a text area of 180 x 40
      {"popup_bg_black.png", {640, 1136}},  // the whole 320 x 568 screen
      {"popup_bg.png", {560, 360}},         // 280 x 180
      {"popup_btn_bg.png", {200, 80}},      // 100 x 40
      {"setting_btn_on.png", {120, 60}},    // 60 x 30
      {"setting_btn_off.png", {120, 60}},
  };
}

class WidgetTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    usePictures(widgetPictures());
    auto device = std::make_unique<engine::RecordingAudioDevice>();
    audio = device.get();
    engine::AudioEngine::getInstance()->setDevice(std::move(device));
    layer = startScene();
  }

  void TearDown() override {
    EngineTest::TearDown();
    engine::AudioEngine::destroyInstance();
    engine::UserDefault::destroyInstance();
  }

  static void usePictures(PictureSizes pictures) {
    engine::TextureCache::instance().setLoader(
        std::make_unique<engine::testing::FakeImageLoader>(std::move(pictures)));
  }

  // The effects played so far, by file.
  std::vector<std::string> effectsPlayed() const {
    std::vector<std::string> files;
    for (const auto& op : audio->operations()) {
      if (op.op == engine::AudioOp::PlayEffect) files.push_back(op.path);
    }
    return files;
  }

  // The centre of a node on the screen.
  static engine::Vec2 screenCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
  }

  GameApp app;
  engine::RecordingAudioDevice* audio = nullptr;
  engine::Layer* layer = nullptr;
};

}  // namespace widgets_testing
