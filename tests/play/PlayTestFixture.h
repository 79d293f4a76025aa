#pragma once
// A play scene on the virtual clock, over small story files written for the test, with
// every picture present (sized as the game's are), an in-memory store and a recording
// sound device.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/GameApp.h"
#include "engine/base/Value.h"
#include "engine/platform/audio/AudioEngine.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "engine/platform/files/FileUtils.h"
#include "engine/platform/files/PropertyList.h"
#include "engine/platform/store/UserDefault.h"
#include "play/PlayScene.h"
#include "tests/support/EngineTestFixture.h"

namespace playtest {

using namespace engine;

// Any picture exists: stage pictures 320 x 240, the hero 120 x 150, everything else 80 x 80
// design units (at content scale 2).
class AnyPictureLoader : public ImageLoader {
 public:
  Texture* load(const std::string& name) override {
    if (name.rfind("play_bg_", 0) == 0 && name != "play_bg.png")
      return Texture::create(640, 480, name);
    if (name.rfind("chara_", 0) == 0) return Texture::create(240, 300, name);
    if (name == "play_bg.png") return Texture::create(640, 1136, name);
    return Texture::create(160, 160, name);
  }
};

struct PageDraft {
  std::string text;
  int status = 0;
  std::string place0;
  int next0 = 0;
  std::string place1;
  int next1 = 0;
  std::string place = "home";
};

class PlayTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TextureCache::instance().setLoader(std::make_unique<AnyPictureLoader>());
    folder = std::filesystem::temp_directory_path() /
             ("pathfork-play-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    FileUtils::getInstance()->setSearchPaths({folder.string()});
    auto device = std::make_unique<RecordingAudioDevice>();
    AudioEngine::getInstance()->setDevice(std::move(device));
    app.setSceneBuilder([](SceneKind kind) -> Scene* {
      if (kind == SceneKind::Play) return PlayScene::createScene();
      Scene* scene = Scene::create();
      scene->setName(kind == SceneKind::Title ? "TitleScene" : "OtherScene");
      return scene;
    });
  }

  void TearDown() override {
    director()->reset();
    AudioEngine::destroyInstance();
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    std::filesystem::remove_all(folder);
    EngineTest::TearDown();
  }

  // Writes "<situation>.plist" with one page per draft; each page's options default to the
  // next page of the same situation.
  void writeStory(const std::string& situation, const std::vector<PageDraft>& pages) {
    ValueArray array;
    for (size_t i = 0; i < pages.size(); ++i) {
      const PageDraft& p = pages[i];
      const int next = static_cast<int>(i + 1 < pages.size() ? i + 1 : i);
      array.push_back(Value(
          ValueDict{{"text", Value(p.text.empty() ? situation + " " + std::to_string(i) : p.text)},
                    {"status", Value(p.status)},
                    {"option_text_0", Value("右")},
                    {"option_place_0", Value(p.place0.empty() ? situation : p.place0)},
                    {"option_next_0", Value(p.place0.empty() ? next : p.next0)},
                    {"option_text_1", Value("左")},
                    {"option_place_1", Value(p.place1.empty() ? situation : p.place1)},
                    {"option_next_1", Value(p.place1.empty() ? next : p.next1)},
                    {"option_text_2", Value("")},
                    {"option_place_2", Value("")},
                    {"option_next_2", Value(0)},
                    {"place", Value(p.place)},
                    {"use_title", Value(0)},
                    {"title_name", Value("")}}));
    }
    std::ofstream(folder / (situation + ".plist")) << toXmlPropertyList(Value(array));
  }

  void writeSimpleStory(const std::string& situation, int pages, const std::string& place) {
    std::vector<PageDraft> drafts(pages);
    for (auto& draft : drafts)
      draft.place = place;
    writeStory(situation, drafts);
  }

  // An atlas "<name>.plist" of `count` 32-unit frames "<name>_<i>.png" side by side over the
  // picture "<name>.png" (any picture is 160 pixels wide: five frames fit).
  void writeFrameAtlas(const std::string& name, int count) {
    ValueDict frames;
    for (int i = 0; i < count; ++i) {
      const std::string rect = "{{" + std::to_string(i * 32) + ",0},{32,32}}";
      frames.emplace_back(name + "_" + std::to_string(i) + ".png",
                          Value(ValueDict{{"frame", Value(rect)},
                                          {"offset", Value("{0,0}")},
                                          {"rotated", Value(false)},
                                          {"sourceColorRect", Value("{{0,0},{32,32}}")},
                                          {"sourceSize", Value("{32,32}")}}));
    }
    const Value atlas(ValueDict{
        {"frames", Value(frames)},
        {"metadata",
         Value(ValueDict{{"format", Value(2)}, {"textureFileName", Value(name + ".png")}})}});
    std::ofstream(folder / (name + ".plist")) << toXmlPropertyList(atlas);
  }

  // Enters the play scene for a situation (as showPlay does, without the fade).
  PlayScene* enter(Situation situation) {
    app.currentSituation = situation;
    Scene* scene = PlayScene::createScene();
    director()->runWithScene(scene);
    return static_cast<PlayScene*>(scene->getChildren().front().get());
  }

  // Loads and dispatches a page as a choice would, and returns the virtual time it took
  // until its text was drawn (the "quiz" event of that page), or -1.
  double timeToText(PlayScene* play, const std::string& situation, int page, double limit = 10) {
    const size_t before = trace.events.size();
    const double start = runner.now();
    play->setQuiz(situation, page);
    play->drawSituation();
    auto drawn = [&] {
      for (size_t i = before; i < trace.events.size(); ++i) {
        const auto& e = trace.events[i];
        if (e.kind == "quiz" && e.fields["situation"].asString() == situation &&
            e.fields["page"].asInt() == page) {
          return true;
        }
      }
      return false;
    };
    if (!runner.advanceUntil(drawn, limit)) return -1;
    return runner.now() - start;
  }

  std::vector<engine::RecordingTraceSink::Event> eventsSince(size_t index,
                                                             const std::string& kind) {
    std::vector<engine::RecordingTraceSink::Event> out;
    for (size_t i = index; i < trace.events.size(); ++i) {
      if (trace.events[i].kind == kind) out.push_back(trace.events[i]);
    }
    return out;
  }

  // The lowest and highest y a node takes over a second, frame by frame.
  std::pair<float, float> swayOverASecond(Node* node) {
    float low = node->getPositionY(), high = low;
    for (int i = 0; i < 60; ++i) {
      runner.stepFrames(1);
      low = std::min(low, node->getPositionY());
      high = std::max(high, node->getPositionY());
    }
    return {low, high};
  }

  // The picture a node shows ("" for no sprite or no picture).
  static std::string pictureOf(Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
  }

  std::filesystem::path folder;
  GameApp app;
};

// A situation's stage after its opening (the hero at the stand position, the item node
// empty), over a story of `PageCount` pages each with a place of its own, so that a picture
// change is visible; with the helpers the situations' timeline tests share.
template <Situation S, int PageCount>
class SituationStage : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    std::vector<PageDraft> pages(PageCount);
    for (size_t i = 0; i < pages.size(); ++i)
      pages[i].place = name() + "_" + std::to_string(i);
    adjust(pages);
    writeStory(name(), pages);
    play = enter(S);
    runner.advance(6);
  }

  // A test's own changes to the story before it is written.
  virtual void adjust(std::vector<PageDraft>&) {}

  static std::string name() { return GameApp::getSituation(static_cast<int>(S)); }
  double run(int page) { return timeToText(play, name(), page); }
  void dispatch(int page) {
    play->setQuiz(name(), page);
    play->drawSituation();
  }
  // Warnings since `since` that name the page ("<situation> page <n>").
  size_t warningsAbout(int page, size_t since) {
    const std::string about = name() + " page " + std::to_string(page);
    size_t count = 0;
    for (const auto& e : eventsSince(since, "warn"))
      count += e.fields["msg"].asString().find(about) != std::string::npos;
    return count;
  }
  size_t warningsSince(size_t since) { return eventsSince(since, "warn").size(); }
  std::vector<std::string> soundsSince(size_t since) {
    std::vector<std::string> files;
    for (const auto& e : eventsSince(since, "se"))
      files.push_back(e.fields["file"].asString());
    return files;
  }
  std::vector<double> soundTimes(const std::string& file, size_t since) {
    std::vector<double> times;
    for (const auto& e : eventsSince(since, "se"))
      if (e.fields["file"].asString() == file) times.push_back(e.time);
    return times;
  }
  bool played(const std::string& file, size_t since) { return !soundTimes(file, since).empty(); }
  Node* prop(int tag) const { return play->items()->getChildByTag(tag); }

  PlayScene* play = nullptr;
};

}  // namespace playtest
