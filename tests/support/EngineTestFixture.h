#pragma once
// A fresh engine for every test: director reset, 320 x 568 design area at content scale 2,
// pictures from a fake loader, a recording trace, and a virtual clock at 60 frames a second.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Layer.h"
#include "engine/core/TextureCache.h"
#include "engine/runtime/Director.h"

namespace engine::testing {

constexpr double kFrame = 1.0 / 60.0;

// Pictures of given pixel sizes, by name; any other name is missing.
class FakeImageLoader : public ImageLoader {
 public:
  explicit FakeImageLoader(std::map<std::string, std::pair<int, int>> sizes)
      : sizes_(std::move(sizes)) {}
  Texture* load(const std::string& fileName) override {
    auto found = sizes_.find(fileName);
    if (found == sizes_.end()) return nullptr;
    return Texture::create(found->second.first, found->second.second, fileName);
  }

 private:
  std::map<std::string, std::pair<int, int>> sizes_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogLevel(LogLevel::Warn);
    director()->reset();
    director()->setDesignResolutionSize(320, 568);
    director()->setContentScaleFactor(2.0f);
    TextureCache::instance().setLoader(std::make_unique<FakeImageLoader>(
        std::map<std::string, std::pair<int, int>>{{"hero.png", {240, 300}},
                                                   {"button.png", {200, 80}},
                                                   {"button_on.png", {200, 80}},
                                                   {"frame_a.png", {64, 64}},
                                                   {"frame_b.png", {64, 64}}}));
    Trace::setSink(&trace);
  }

  void TearDown() override {
    director()->reset();
    TextureCache::instance().setLoader(nullptr);
    Trace::setSink(nullptr);
    AutoreleasePool::instance().drain();
  }

  static Director* director() { return Director::getInstance(); }

  // A running scene with one full-screen layer, as the game builds its screens.
  Layer* startScene(const std::string& name = "TestScene") {
    Scene* scene = Scene::create();
    scene->setName(name);
    Layer* layer = Layer::create();
    scene->addChild(layer);
    director()->runWithScene(scene);
    return layer;
  }

  HeadlessRunner runner;
  RecordingTraceSink trace;
};

}  // namespace engine::testing
