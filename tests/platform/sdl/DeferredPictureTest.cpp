// Pictures are known by their header's size at once and decoded at their first draw; what the
// header tells of transparency, and what a picture damaged after its header draws.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlImageLoader.h"
#include "engine/backend/sdl/SdlTexture.h"
#include "engine/core/Sprite.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class DeferredPictureTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder = fs::temp_directory_path() / ("pathfork-deferred-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // 40 x 20 pixels of green; one RGBA file with a see-through corner, one plain RGB file.
    savePicture("rgba.png", SDL_PIXELFORMAT_RGBA32, true);
    savePicture("rgb.png", SDL_PIXELFORMAT_RGB24, false);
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
    backend.reset();
    fs::remove_all(folder);
    EngineTest::TearDown();
  }

  void savePicture(const std::string& name, Uint32 format, bool clearCorner) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, format);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 0, 255, 0, 255));
    if (clearCorner) {
      SDL_Rect corner{0, 0, 2, 2};
      SDL_FillRect(picture, &corner, SDL_MapRGBA(picture->format, 0, 0, 0, 0));
    }
    IMG_SavePNG(picture, (folder / name).c_str());
    SDL_FreeSurface(picture);
  }

  // The green of the last drawn frame at a design point.
  int greenAt(float x, float y) {
    director()->drawScene();
    SDL_Surface* surface = backend->targetSurface();
    const int px = static_cast<int>(x * 2), py = static_cast<int>((568 - y) * 2);
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(surface->pixels)[py * surface->w + px], surface->format, &r,
                &g, &b, &a);
    return g;
  }

  fs::path folder;
  std::unique_ptr<SdlBackend> backend;
  Layer* layer = nullptr;
};

TEST_F(DeferredPictureTest, HeaderFactsOfWellFormedAndBrokenFiles) {
  const std::string rgba = readBytes(folder / "rgba.png");
  const std::string rgb = readBytes(folder / "rgb.png");
  // A colour key in a tRNS chunk right after the header makes an RGB picture see-through.
  const std::string keyed =
      rgb.substr(0, 33) + std::string("\0\0\0\6tRNS\0\0\0\0\0\0\0\0\0\0", 18) + rgb.substr(33);
  std::string wide = rgb;
  wide[16] = '\x7f';  // a width of two billion pixels
  struct Case {
    const char* name;
    std::string bytes;
    bool readable;
    bool opaqueByFormat;
  };
  const std::vector<Case> cases = {
      {"rgba", rgba, true, false},
      {"rgb", rgb, true, true},
      {"keyed rgb", keyed, true, false},
      {"header cut short", rgb.substr(0, 20), false, false},
      {"not a png", "GIF89a and then some bytes of no picture", false, false},
      {"absurd width", wide, false, false},
      {"empty", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(folder / "case.png", c.bytes);
    PngFacts facts;
    ASSERT_EQ(readPngFacts((folder / "case.png").string(), facts), c.readable);
    if (!c.readable) continue;
    EXPECT_EQ(facts.width, 40);
    EXPECT_EQ(facts.height, 20);
    EXPECT_EQ(facts.opaqueByFormat, c.opaqueByFormat);
  }
  PngFacts facts;
  EXPECT_FALSE(readPngFacts((folder / "no such file.png").string(), facts));
}

TEST_F(DeferredPictureTest, SizeAtOnceAndPixelsAtTheFirstDraw) {
  Sprite* sprite = Sprite::create("rgba.png");
  ASSERT_EQ(sprite->getContentSize(), Size(20, 10));
  auto* texture = dynamic_cast<SdlTexture*>(sprite->getTexture());
  ASSERT_NE(texture, nullptr);
  EXPECT_FALSE(texture->hasPixels());
  EXPECT_EQ(texture->pixelBytes(), 0u);
  EXPECT_FALSE(texture->isOpaque());  // not known before the pixels are

  sprite->setPosition(100, 100);
  layer->addChild(sprite);
  EXPECT_EQ(greenAt(100, 100), 255);
  EXPECT_TRUE(texture->hasPixels());
  EXPECT_EQ(texture->pixelBytes(), 40u * 20u * 4u);
  EXPECT_FALSE(texture->isOpaque());  // the corner is clear

  Sprite* plain = Sprite::create("rgb.png");
  EXPECT_TRUE(plain->getTexture()->isOpaque());  // said by the header, before any draw
}

TEST_F(DeferredPictureTest, OpaqueOnceDecodedWhenTheFormatCouldHaveHadAlpha) {
  SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(solid, nullptr, SDL_MapRGBA(solid->format, 0, 255, 0, 255));
  IMG_SavePNG(solid, (folder / "solid.png").c_str());
  SDL_FreeSurface(solid);
  Sprite* sprite = Sprite::create("solid.png");
  sprite->setPosition(50, 50);
  layer->addChild(sprite);
  EXPECT_FALSE(sprite->getTexture()->isOpaque());
  EXPECT_EQ(greenAt(50, 50), 255);
  EXPECT_TRUE(sprite->getTexture()->isOpaque());
}

TEST_F(DeferredPictureTest, PictureDamagedAfterItsHeaderDrawsNothingAndSaysSoOnce) {
  // Only the header is sound: the size is there, the pixels never come.
  writeBytes(folder / "damaged.png", readBytes(folder / "rgb.png").substr(0, 41) + "garbage");
  Sprite* sprite = Sprite::create("damaged.png");
  ASSERT_EQ(sprite->getContentSize(), Size(20, 10));
  sprite->setPosition(100, 100);
  layer->addChild(sprite);
  EXPECT_EQ(greenAt(100, 100), 0);  // the clear colour shows through, no white quad
  EXPECT_EQ(greenAt(100, 100), 0);
  EXPECT_EQ(trace.ofKind("warn").size(), 1u);
  EXPECT_FALSE(sprite->getTexture()->isOpaque());
}

}  // namespace
}  // namespace engine::testing
