// What both SDL renderers put in the pixels: the headless one (SDL's software renderer on a
// surface, which screenshots are made of) and a window's (an accelerated one, run under Xvfb;
// skipped where there is no display). Fades must blend over the scene, frames must stay
// opaque, and a picture blown up must be filtered smoothly, not drawn as blocks.

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/TextureCache.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// A window draws with the GPU's GL (or Mesa's software GL where there is no card, as under
// Xvfb) or with SDL's software renderer, which a display without GPU drawing gets.
enum class Target { Headless, Window, SoftwareWindow };

std::string targetName(const ::testing::TestParamInfo<Target>& info) {
  switch (info.param) {
    case Target::Headless:
      return "Headless";
    case Target::Window:
      return "Window";
    case Target::SoftwareWindow:
      return "SoftwareWindow";
  }
  return "?";
}

void PrintTo(Target target, std::ostream* out) {
  *out << targetName({target, 0});
}

struct Rgba {
  int r, g, b, a;
};

// A frame read back from a renderer, RGBA rows top to bottom, in window pixels.
struct Frame {
  int width = 0, height = 0;
  std::vector<Uint8> bytes;

  Rgba at(int x, int y) const {
    const Uint8* p = &bytes[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // The first pixel that is not fully opaque, as "x,y alpha a", or "" when there is none.
  std::string firstSeeThrough() const {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (at(x, y).a != 255) {
          return std::to_string(x) + "," + std::to_string(y) + " alpha " +
                 std::to_string(at(x, y).a);
        }
      }
    }
    return "";
  }
};

Frame frameOf(SDL_Surface* surface) {
  Frame frame;
  frame.width = surface->w;
  frame.height = surface->h;
  frame.bytes.resize(static_cast<size_t>(frame.width) * frame.height * 4);
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_RGBA32, frame.bytes.data(), frame.width * 4);
  return frame;
}

// Writes an opaque picture, `colours` giving each column's colour (every row alike).
void writeColumns(const fs::path& path, const std::vector<SDL_Color>& colours, int height) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(colours.size()), height,
                                                        32, SDL_PIXELFORMAT_RGBA32);
  for (size_t x = 0; x < colours.size(); ++x) {
    SDL_Rect column{static_cast<int>(x), 0, 1, height};
    const SDL_Color& c = colours[x];
    SDL_FillRect(picture, &column, SDL_MapRGBA(picture->format, c.r, c.g, c.b, 255));
  }
  IMG_SavePNG(picture, path.c_str());
  SDL_FreeSurface(picture);
}

// A frame round a see-through window, as the play screen's is: opaque blue, a soft edge of
// half alpha, and a fully transparent middle.
void writeWindowFrame(const fs::path& path, int width, int height) {
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 40, 90, 200, 255));
  SDL_Rect edge{60, 200, width - 120, 500};
  SDL_FillRect(picture, &edge, SDL_MapRGBA(picture->format, 250, 250, 250, 128));
  SDL_Rect window{64, 204, width - 128, 492};
  SDL_FillRect(picture, &window, SDL_MapRGBA(picture->format, 0, 0, 0, 0));
  IMG_SavePNG(picture, path.c_str());
  SDL_FreeSurface(picture);
}

constexpr SDL_Color kBlack{0, 0, 0, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kRed{255, 0, 0, 255};

class RendererPixelTest : public EngineTest, public ::testing::WithParamInterface<Target> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder = fs::temp_directory_path() /
             ("pathfork-pixels-" + std::to_string(::getpid()) + "-" + targetName({GetParam(), 0}));
    fs::create_directories(folder);
    writeColumns(folder / "white.png", std::vector<SDL_Color>(80, kWhite), 80);
    // A hard edge: two black texels, then two white ones.
    writeColumns(folder / "edge.png", {kBlack, kBlack, kWhite, kWhite}, 2);
    // The same edge framed in red texels, as a picture sits among others in an atlas.
    writeColumns(folder / "framed_edge.png",
                 {kRed, kRed, kBlack, kBlack, kWhite, kWhite, kRed, kRed}, 2);

    writeWindowFrame(folder / "window_frame.png", 640, 1136);
    // A player's own setting outranks the scale quality the backend asks SDL for; pictures
    // must be smooth all the same.
    setenv("SDL_RENDER_SCALE_QUALITY", "nearest", 1);
    std::string error;
    if (!makeBackend(&error)) {
      if (GetParam() != Target::Headless) GTEST_SKIP() << "no window here: " << error;
      FAIL() << error;
    }
  }

  bool makeBackend(std::string* error) {
    const auto resolver = [this](const std::string& name) {
      const fs::path path = folder / name;
      return fs::exists(path) ? path.string() : std::string();
    };
    if (GetParam() == Target::Headless) {
      backend = SdlBackend::createHeadless(Size(320, 568), 2.0f, resolver, error);
    } else {
      SdlWindowOptions options;
      options.renderer =
          GetParam() == Target::Window ? WindowRenderer::Gpu : WindowRenderer::Software;
      backend =
          SdlBackend::createWindow("pathfork pixel test", Size(320, 568), resolver, error, options);
    }
    if (!backend) return false;
    director()->setDesignResolutionSize(320, 568);
    layer = startScene();
    return true;
  }

  void TearDown() override {
    backend.reset();
    unsetenv("SDL_RENDER_SCALE_QUALITY");
    fs::remove_all(folder);
    EngineTest::TearDown();
  }

  // Draws the running scene and reads it back.
  Frame draw() {
    if (GetParam() == Target::Headless) {
      director()->drawScene();
      return frameOf(backend->targetSurface());
    }
    // The window's back buffer is read before it is presented: after that SDL leaves its
    // contents undefined.
    Renderer* renderer = director()->getRenderer();
    renderer->beginFrame();
    director()->getRunningScene()->visit(*renderer, VisitState());
    renderer->finishDrawing();
    Frame frame;
    SDL_GetRendererOutputSize(backend->sdlRenderer(), &frame.width, &frame.height);
    frame.bytes.resize(static_cast<size_t>(frame.width) * frame.height * 4);
    const int read = SDL_RenderReadPixels(backend->sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                          frame.bytes.data(), frame.width * 4);
    renderer->endFrame();
    EXPECT_EQ(read, 0) << SDL_GetError();
    return frame;
  }

  // The pixel of `frame` under a design point.
  Rgba at(const Frame& frame, const Vec2& design) const {
    const Vec2 pixel = director()->getView().designPointToWindow(design);
    return frame.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }

  fs::path folder;
  std::unique_ptr<SdlBackend> backend;
  Layer* layer = nullptr;
};

TEST_P(RendererPixelTest, HalfOpaqueBlackLayerDarkensWhatIsUnderItAndTheFrameStaysOpaque) {
  Sprite* white = Sprite::create("white.png");  // 40 x 40 units
  white->setPosition(100, 100);
  layer->addChild(white);
  ColorLayer* shade = ColorLayer::create(Color4B(0, 0, 0, 128), 60, 60);
  shade->setPosition(90, 90);  // over the sprite's upper right quarter and the bare screen
  layer->addChild(shade);

  const Frame frame = draw();
  const Rgba shaded = at(frame, {110, 110});
  EXPECT_NEAR(shaded.r, 127, 3);
  EXPECT_NEAR(shaded.g, 127, 3);
  EXPECT_NEAR(shaded.b, 127, 3);
  EXPECT_EQ(shaded.a, 255);
  const Rgba bare = at(frame, {100, 90 + 55});  // the shade over the cleared black
  EXPECT_EQ(bare.r + bare.g + bare.b, 0);
  const Rgba unshaded = at(frame, {85, 85});
  EXPECT_EQ(unshaded.r + unshaded.g + unshaded.b, 3 * 255) << "the sprite outside the shade";
  EXPECT_EQ(frame.firstSeeThrough(), "");
}

TEST_P(RendererPixelTest, TranslucentThingsOfEveryKindLeaveTheFrameOpaque) {
  ColorLayer* turned = ColorLayer::create(Color4B(0, 200, 255, 90), 80, 40);
  turned->setPosition(40, 300);
  turned->setRotation(30);
  layer->addChild(turned);
  Sprite* faint = Sprite::create("white.png");
  faint->setPosition(200, 200);
  faint->setOpacity(77);
  layer->addChild(faint);
  Sprite* blownUp = Sprite::create("edge.png");
  blownUp->setPosition(160, 450);
  blownUp->setScale(30);
  blownUp->setOpacity(200);
  layer->addChild(blownUp);
  layer->addChild(ColorLayer::create(Color4B(255, 255, 255, 33)));  // a fade beginning

  EXPECT_EQ(draw().firstSeeThrough(), "");
  if (GetParam() != Target::Headless) return;
  // Screenshots are written from the same drawing.
  const std::string path = (folder / "shot.png").string();
  ASSERT_TRUE(backend->saveScreenshot(path));
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(frameOf(shot).firstSeeThrough(), "");
  SDL_FreeSurface(shot);
}

// A picture with a hard black-to-white edge, blown up 20 times and scanned across the edge.
struct BlownUpEdge {
  const char* name;
  Sprite* (*make)();
  float scaleX, scaleY, rotation;
  Vec2 scan;  // from the black side to the white side, in design units from the centre
};

Sprite* edge() {
  return Sprite::create("edge.png");
}

Sprite* edgeCutFromItsFrame() {
  Texture* picture = TextureCache::instance().addImage("framed_edge.png");
  return Sprite::createWithSpriteFrame(
      SpriteFrame::create(picture, Rect(2, 0, 4, 2), false, Vec2(), Size(4, 2)));
}

TEST_P(RendererPixelTest, PictureBlownUpIsSmoothAcrossAHardEdge) {
  const BlownUpEdge cases[] = {
      {"as it is", edge, 20, 20, 0, {1, 0}},
      {"mirrored", edge, -20, 20, 0, {-1, 0}},
      {"turned clockwise", edge, 20, 20, 90, {0, -1}},
      {"part of a larger picture", edgeCutFromItsFrame, 20, 20, 0, {1, 0}},
  };
  const Vec2 centre(160, 300);
  for (const BlownUpEdge& c : cases) {
    SCOPED_TRACE(c.name);
    layer->removeAllChildren();
    Sprite* sprite = c.make();
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(centre);
    sprite->setScale(c.scaleX, c.scaleY);
    sprite->setRotation(c.rotation);
    layer->addChild(sprite);
    const Frame frame = draw();

    // 4 texels over 40 units: each texel is 10 units; the edge lies at the centre, and a
    // smooth picture ramps from one texel's middle to the next one's (-5 to +5 units).
    std::vector<Rgba> scanned;
    for (float t = -14; t <= 14; t += 0.25f) {
      scanned.push_back(at(frame, Vec2(centre.x + c.scan.x * t, centre.y + c.scan.y * t)));
    }
    EXPECT_LE(scanned.front().r, 8) << "black on the one side";
    EXPECT_GE(scanned.back().r, 247) << "white on the other";
    int inBetween = 0;
    for (size_t i = 0; i < scanned.size(); ++i) {
      const Rgba& p = scanned[i];
      EXPECT_LE(std::abs(p.r - p.g) + std::abs(p.r - p.b), 6) << "grey, at sample " << i;
      if (i > 0) {
        EXPECT_GE(p.r, scanned[i - 1].r - 2) << "rising, at sample " << i;
      }
      if (p.r > 24 && p.r < 231) ++inBetween;
    }
    // Drawn nearest-texel the edge is a step with no grey at all.
    EXPECT_GE(inBetween * 0.25f, 6.0f) << "units of grey between black and white";
  }
}

// What the fill plan leaves out (the clear under an opaque background, a stage under its
// frame, the transparent middle of the frame) and the kept frame a window redraws only in part
// must change no pixel: the same staging drawn as PATHFORK_DRAW_EVERYTHING draws it, with
// every quad whole, comes out byte for byte the same, frame after frame.
TEST_P(RendererPixelTest, LeavingOutWhatIsHiddenAndRedrawingOnlyWhatChangedChangesNoPixel) {
  const auto stage = [this](int frames) {
    layer->addChild(ColorLayer::create(Color4B(30, 60, 90, 255)));  // full screen, opaque
    Sprite* scenery = Sprite::create("white.png");
    scenery->setPosition(160, 300);
    scenery->setScale(4.5f, 3.0f);  // reaches under the frame on every side
    scenery->setColor(Color3B(250, 200, 120));
    layer->addChild(scenery);
    Sprite* mover = Sprite::create("edge.png");
    mover->setScale(12);
    layer->addChild(mover);
    Sprite* turned = Sprite::create("white.png");
    turned->setPosition(200, 250);
    turned->setRotation(20);
    layer->addChild(turned);
    Sprite* frame = Sprite::create("window_frame.png");
    frame->setPosition(160, 284);
    layer->addChild(frame);
    ColorLayer* shade = ColorLayer::create(Color4B(0, 0, 0, 100), 100, 60);
    shade->setPosition(20, 20);
    layer->addChild(shade);
    std::vector<Frame> drawn;
    for (int i = 0; i < frames; ++i) {
      mover->setPosition(100 + 7.5f * i, 280 + 3.25f * i);  // a part of the screen changes
      if (i == frames - 1) shade->setOpacity(180);          // and one far from it
      drawn.push_back(draw());
    }
    return drawn;
  };
  const std::vector<Frame> planned = stage(5);
  layer->removeAllChildren();
  auto* renderer = dynamic_cast<SdlRenderer*>(director()->getRenderer());
  ASSERT_NE(renderer, nullptr);
  renderer->setDrawsEverything(true);
  const std::vector<Frame> whole = stage(5);
  renderer->setDrawsEverything(false);
  ASSERT_EQ(planned.size(), whole.size());
  for (size_t i = 0; i < planned.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    ASSERT_EQ(planned[i].width, whole[i].width);
    ASSERT_EQ(planned[i].height, whole[i].height);
    size_t differing = 0, first = planned[i].bytes.size();
    for (size_t b = 0; b < planned[i].bytes.size(); ++b) {
      if (planned[i].bytes[b] != whole[i].bytes[b]) {
        ++differing;
        first = std::min(first, b);
      }
    }
    const size_t at = first / 4 * 4;
    EXPECT_EQ(differing, 0u) << "first at pixel " << first / 4 % planned[i].width << ","
                             << first / 4 / planned[i].width << ": "
                             << (at < planned[i].bytes.size()
                                     ? std::to_string(planned[i].bytes[at]) + " " +
                                           std::to_string(planned[i].bytes[at + 1]) + " " +
                                           std::to_string(planned[i].bytes[at + 2]) + " " +
                                           std::to_string(planned[i].bytes[at + 3]) + " against " +
                                           std::to_string(whole[i].bytes[at]) + " " +
                                           std::to_string(whole[i].bytes[at + 1]) + " " +
                                           std::to_string(whole[i].bytes[at + 2]) + " " +
                                           std::to_string(whole[i].bytes[at + 3])
                                     : std::string());
  }
}

// A window's surface keeps the last frame, and the next one draws only what changed; but a
// resize or an expose may hand over a fresh surface of the same size (a browser's canvas does),
// and then the whole scene must be drawn again, not just the nothing that changed.
TEST_P(RendererPixelTest, AWindowWhosePixelsWentIsDrawnWholeAgain) {
  if (GetParam() != Target::SoftwareWindow) GTEST_SKIP() << "only a window's surface keeps frames";
  layer->addChild(ColorLayer::create(Color4B(30, 60, 90, 255)));
  draw();
  draw();
  SDL_Surface* surface = SDL_GetWindowSurface(backend->sdlWindow());
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
  backend->redrawWhole();
  const Rgba centre = at(draw(), {160, 284});
  EXPECT_EQ(centre.r, 30);
  EXPECT_EQ(centre.g, 60);
  EXPECT_EQ(centre.b, 90);
}

INSTANTIATE_TEST_SUITE_P(BothRenderers, RendererPixelTest,
                         ::testing::Values(Target::Headless, Target::Window,
                                           Target::SoftwareWindow),
                         targetName);

}  // namespace
}  // namespace engine::testing
