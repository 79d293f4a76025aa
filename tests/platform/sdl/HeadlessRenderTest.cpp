// The software renderer draws what the scene graph says: transforms, mirroring, opacity,
// colour layers, clipping and real-font text, into the headless surface.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/Trace.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Ints rather than Uint8, so gtest prints a failed channel as a number and not as a character.
struct Pixel {
  int r, g, b;
};

class HeadlessRenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder = fs::temp_directory_path() / ("pathfork-sdl-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // 40 x 20 pixels: left half red, right half blue (20 x 10 design units).
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 20, 20}, right{20, 0, 20, 20};
    SDL_FillRect(picture, &left, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
    SDL_FillRect(picture, &right, SDL_MapRGBA(picture->format, 0, 0, 255, 255));
    IMG_SavePNG(picture, (folder / "halves.png").c_str());
    SDL_FreeSurface(picture);

    // The picture is on disk before this point because the backend's lookup finds files only in
    // the test's own folder. A name that isn't there resolves to an empty path, which is the route
    // absent.png takes.
    std::string error;
    backend = SdlBackend::createHeadless(
        Size(320, 568), 2.0f,
        [this](const std::string& name) {
          const fs::path path = folder / name;
          return fs::exists(path) ? path.string() : std::string();
        },
        &error);
    ASSERT_NE(backend, nullptr) << error;
    director()->setDesignResolutionSize(320, 568);
    layer = startScene();
  }

  void TearDown() override {
    // The reverse of SetUp: the backend goes while the folder its lookup reads and the base
    // fixture still exist.
    backend.reset();
    fs::remove_all(folder);
    EngineTest::TearDown();
  }

  // The colour at a design point of the last drawn frame.
  Pixel at(float x, float y) {
    // Each call draws a whole new frame, so a change made to a node between two calls shows in the
    // second without further steps.
    director()->drawScene();
    SDL_Surface* surface = backend->targetSurface();
    // Design y grows upwards and surface rows downwards, at two pixels a unit: (95, 100) becomes
    // column 190, row 936. Keep x in [0, 320) and y in (0, 568], since y = 0 would give row 1136,
    // one past the last.
    const int px = static_cast<int>(x * 2), py = static_cast<int>((568 - y) * 2);
    Uint8 r, g, b, a;
    // Indexing by width relies on four-byte pixels and on rows without padding.
    const Uint32 value = static_cast<Uint32*>(surface->pixels)[py * surface->w + px];
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return {r, g, b};
  }

  fs::path folder;
  std::unique_ptr<SdlBackend> backend;
  Layer* layer = nullptr;
};

TEST_F(HeadlessRenderTest, SpriteIsDrawnWhereItsTransformPutsIt) {
  Sprite* sprite = Sprite::create("halves.png");
  ASSERT_EQ(sprite->getContentSize(), Size(20, 10));
  sprite->setPosition(100, 100);
  layer->addChild(sprite);
  // The 20-unit sprite is centred on x = 100 and so covers 90 to 110, with the colours meeting at
  // 100.
  EXPECT_EQ(at(95, 100).r, 255) << "left half red";
  EXPECT_EQ(at(105, 100).b, 255) << "right half blue";
  EXPECT_EQ(at(120, 100).r + at(120, 100).b, 0) << "nothing beyond the picture";

  sprite->setScale(-1.0f, 1.0f);  // mirrored
  EXPECT_EQ(at(95, 100).b, 255);
  EXPECT_EQ(at(105, 100).r, 255);

  sprite->setScale(1.0f);
  sprite->setRotation(90);  // clockwise: the red left half now lies above the centre
  EXPECT_EQ(at(100, 107).r, 255);
  EXPECT_EQ(at(100, 93).b, 255);
}

TEST_F(HeadlessRenderTest, OpacityAndColourLayersBlend) {
  ColorLayer* white = ColorLayer::create(Color4B(255, 255, 255, 255), 100, 100);
  white->setPosition(0, 0);
  layer->addChild(white);
  Sprite* sprite = Sprite::create("halves.png");
  sprite->setPosition(50, 50);
  sprite->setOpacity(128);
  layer->addChild(sprite);
  // An opacity of 128 is about 0.502, so white's green falls to 255 * 0.498, about 127, while red
  // is 255 in both and stays. The tolerance of 3 allows for the blender's rounding.
  const Pixel blended = at(45, 50);  // half red over white
  EXPECT_EQ(blended.r, 255);
  EXPECT_NEAR(blended.g, 127, 3);
  EXPECT_EQ(at(150, 50).r, 0) << "the layer ends at 100 units";
}

TEST_F(HeadlessRenderTest, ClippingNodeHidesWhatLiesOutsideItsStencil) {
  Node* stencil = Node::create();
  // With the anchor at the corner, the stencil covers 100 to 150 on both axes. The green layer
  // fills the whole screen, so only clipping can darken the two outside points, one to the left
  // and one above.
  stencil->setAnchorPoint({0, 0});
  stencil->setContentSize(Size(50, 50));
  stencil->setPosition(100, 100);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->addChild(ColorLayer::create(Color4B(0, 255, 0, 255), 320, 568));
  layer->addChild(clip);
  EXPECT_EQ(at(125, 125).g, 255);
  EXPECT_EQ(at(90, 125).g, 0);
  EXPECT_EQ(at(125, 160).g, 0);
}

TEST_F(HeadlessRenderTest, LabelsDrawChineseAndJapaneseWithRealFonts) {
  Label* label = Label::createWithSystemFont("首都・東京 ありがとう", "Arial Bold", 16,
                                             Size(200, 0), TextHAlignment::Center);
  label->setPosition(160, 300);
  label->setTextColor(Color3B(34, 164, 255));
  layer->addChild(label);
  EXPECT_EQ(label->getContentSize().width, 200.0f);
  EXPECT_GT(label->getContentSize().height, 16.0f);
  director()->drawScene();
  int inked = 0;
  const Size size = label->getContentSize();
  // The label is 200 wide and centred on 160, hence 60 to 260. Every sample redraws the frame
  // through at(), so widening this area costs a full draw for each added point.
  for (float x = 60; x < 260; x += 1) {
    for (float y = 300 - size.height / 2; y < 300 + size.height / 2; y += 1) {
      const Pixel p = at(x, y);
      // Picks out the label's blue over black and still counts softened edges: half coverage gives
      // about (17, 82, 127), which passes.
      if (p.b > 100 && p.r < 100) ++inked;
    }
  }
  EXPECT_GT(inked, 100) << "the glyphs were drawn in the label's colour";
}

TEST_F(HeadlessRenderTest, ScreenshotIsAPngOfTheWholeScreenAtTwiceTheDesignSize) {
  layer->addChild(ColorLayer::create(Color4B(10, 20, 30, 255)));
  const std::string path = (folder / "shot.png").string();
  ASSERT_TRUE(backend->saveScreenshot(path));
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr);
  // The 320 x 568 design size times the backend's scale of 2.
  EXPECT_EQ(shot->w, 640);
  EXPECT_EQ(shot->h, 1136);
  SDL_FreeSurface(shot);
}

TEST_F(HeadlessRenderTest, MissingPictureIsReportedAndDrawsNothing) {
  Sprite* sprite = Sprite::create("absent.png");
  sprite->setPosition(10, 10);
  layer->addChild(sprite);
  EXPECT_EQ(at(10, 10).r, 0);
  // Checked after the single draw in at(), so creating and drawing the sprite together may report
  // the file only once. The assertion also guards the [0] below.
  ASSERT_EQ(trace.ofKind("missing").size(), 1u);
  EXPECT_EQ(trace.ofKind("missing")[0].fields["file"].asString(), "absent.png");
}

}  // namespace
}  // namespace engine::testing
