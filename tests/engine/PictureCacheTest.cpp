// The texture and sprite frame caches free at a scene change what nobody holds any more, and
// never what a node, a frame or an animation still holds; a freed picture or frame is made
// again when asked for, and a missing picture stays reported once.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/platform/files/FileUtils.h"
#include "engine/runtime/Transition.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Pictures of one size, counting how often each is loaded; "absent.png" is missing.
class CountingLoader : public ImageLoader {
 public:
  explicit CountingLoader(std::map<std::string, int>& loads) : loads_(loads) {}
  Texture* load(const std::string& fileName) override {
    ++loads_[fileName];
    if (fileName == "absent.png") return nullptr;
    return Texture::create(64, 32, fileName);
  }

 private:
  std::map<std::string, int>& loads_;
};

class PictureCacheTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TextureCache::instance().setLoader(std::make_unique<CountingLoader>(loads));
  }

  void TearDown() override {
    EngineTest::TearDown();
    if (!atlasFolder.empty()) {
      FileUtils::getInstance()->setSearchPaths({});
      fs::remove_all(atlasFolder);
    }
  }

  // A scene showing the given pictures.
  static Scene* sceneOf(std::initializer_list<const char*> pictures) {
    Scene* scene = Scene::create();
    for (const char* picture : pictures)
      scene->addChild(Sprite::create(picture));
    return scene;
  }

  void change(Scene* next) {
    director()->replaceScene(next);
    runner.stepFrames(2);
  }

  // An atlas "walk.plist" of two frames on "walk.png", readable through the search paths.
  void writeAtlas() {
    atlasFolder = fs::temp_directory_path() / ("pathfork-atlas-" + std::to_string(::getpid()));
    fs::create_directories(atlasFolder);
    std::ofstream(atlasFolder / "walk.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
<key>walk_0.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string>
<key>offset</key><string>{0,0}</string><key>rotated</key><false/>
<key>sourceSize</key><string>{32,32}</string></dict>
<key>walk_1.png</key><dict><key>frame</key><string>{{32,0},{32,32}}</string>
<key>offset</key><string>{0,0}</string><key>rotated</key><false/>
<key>sourceSize</key><string>{32,32}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
<key>textureFileName</key><string>walk.png</string></dict>
</dict></plist>
)";
    FileUtils::getInstance()->setSearchPaths({atlasFolder.string()});
  }

  std::map<std::string, int> loads;
  fs::path atlasFolder;
};

TEST_F(PictureCacheTest, SceneChangeFreesOnlyWhatNothingElseHolds) {
  TextureCache& cache = TextureCache::instance();
  director()->runWithScene(sceneOf({"hero.png", "shared.png"}));
  runner.stepFrames(1);
  RefPtr<Sprite> keptAside = Sprite::create("aside.png");  // off the stage, still held

  change(sceneOf({"shared.png", "button.png"}));
  EXPECT_FALSE(cache.isCached("hero.png"));
  EXPECT_TRUE(cache.isCached("shared.png"));
  EXPECT_TRUE(cache.isCached("button.png"));
  EXPECT_TRUE(cache.isCached("aside.png"));
  EXPECT_EQ(cache.addImage("aside.png"), keptAside->getTexture());
  EXPECT_EQ(loads["shared.png"], 1);

  // Once the sprite lets go, the next change frees its picture; asked for again, it is
  // loaded again.
  keptAside.reset();
  change(sceneOf({"button.png"}));
  EXPECT_FALSE(cache.isCached("aside.png"));
  EXPECT_FALSE(cache.isCached("shared.png"));
  Sprite* again = Sprite::create("hero.png");
  EXPECT_EQ(again->getContentSize(), Size(32, 16));
  EXPECT_EQ(loads["hero.png"], 2);
}

TEST_F(PictureCacheTest, FadeKeepsBothScenesPicturesUntilItEnds) {
  TextureCache& cache = TextureCache::instance();
  director()->runWithScene(sceneOf({"hero.png"}));
  runner.stepFrames(1);
  director()->replaceScene(TransitionFade::create(1.0, sceneOf({"button.png"})));
  runner.advance(0.5);
  EXPECT_TRUE(cache.isCached("hero.png"));
  EXPECT_TRUE(cache.isCached("button.png"));
  runner.advance(0.6);
  EXPECT_FALSE(cache.isCached("hero.png"));
  EXPECT_TRUE(cache.isCached("button.png"));
}

TEST_F(PictureCacheTest, MissingPictureStaysReportedOnceAcrossChanges) {
  director()->runWithScene(sceneOf({"absent.png"}));
  runner.stepFrames(1);
  change(sceneOf({"absent.png", "hero.png"}));
  change(sceneOf({"absent.png"}));
  EXPECT_EQ(loads["absent.png"], 1);
  EXPECT_EQ(trace.ofKind("missing").size(), 1u);
  EXPECT_TRUE(TextureCache::instance().wasReportedMissing("absent.png"));
}

TEST_F(PictureCacheTest, PictureFramesAreFreedAndMadeAgainByName) {
  SpriteFrameCache& frames = SpriteFrameCache::instance();
  TextureCache& cache = TextureCache::instance();
  director()->runWithScene(sceneOf({}));
  runner.stepFrames(1);
  ASSERT_TRUE(frames.addSpriteFrameFromPicture("hero.png", Rect(0, 0, 16, 8), "hero"));
  ASSERT_TRUE(frames.addSpriteFrameFromPicture("button.png", Rect(0, 0, 16, 8), "button"));
  // Made elsewhere: the cache could not make it again, so it stays.
  frames.addSpriteFrame(SpriteFrame::create(cache.addImage("own.png")), "own");
  // An animation on the stage holds its frames and, through them, their picture.
  Scene* next = sceneOf({});
  Sprite* animated = Sprite::create();
  animated->runAction(
      RepeatForever::create(Animate::create(Animation::createWithFrameNames({"button"}, 0.1))));
  next->addChild(animated);

  change(next);
  EXPECT_FALSE(cache.isCached("hero.png"));
  EXPECT_TRUE(cache.isCached("button.png"));
  EXPECT_TRUE(cache.isCached("own.png"));
  EXPECT_EQ(frames.frameCount(), 2);  // "button" and "own"
  EXPECT_TRUE(frames.hasSpriteFrame("hero"));

  SpriteFrame* hero = frames.getSpriteFrameByName("hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->getRectInPixels(), Rect(0, 0, 32, 16));
  EXPECT_EQ(loads["hero.png"], 2);
  EXPECT_TRUE(trace.ofKind("missing").empty());
}

TEST_F(PictureCacheTest, AtlasStaysWholeWhileOneFrameIsHeldAndIsReadAgainWhenAskedFor) {
  writeAtlas();
  SpriteFrameCache& frames = SpriteFrameCache::instance();
  TextureCache& cache = TextureCache::instance();
  director()->runWithScene(sceneOf({}));
  runner.stepFrames(1);
  ASSERT_EQ(frames.addSpriteFramesWithFile("walk.plist"), 2);
  Scene* holding = sceneOf({});
  holding->addChild(Sprite::createWithSpriteFrameName("walk_1.png"));

  change(holding);
  EXPECT_EQ(frames.frameCount(), 2);
  EXPECT_TRUE(cache.isCached("walk.png"));

  change(sceneOf({}));
  EXPECT_EQ(frames.frameCount(), 0);
  EXPECT_FALSE(cache.isCached("walk.png"));

  // Asked for by name, the atlas is read again, with all its frames.
  Sprite* sprite = Sprite::createWithSpriteFrameName("walk_0.png");
  EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
  EXPECT_EQ(frames.frameCount(), 2);
  EXPECT_EQ(loads["walk.png"], 2);
  EXPECT_TRUE(trace.ofKind("missing").empty());
}

}  // namespace
}  // namespace engine::testing
