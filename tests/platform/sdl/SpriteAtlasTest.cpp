// Reading frame atlases (format 2) into named sprite frames, rotated and trimmed ones too.

#include "engine/core/Sprite.h"
#include "engine/core/SpriteAtlas.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

// Follows an atlas from its text to a sprite: first the parsers for rectangles and pairs, then the
// registering of a whole atlas dictionary, then a sprite made by frame name. Frames go into the
// SpriteFrameCache singleton and are looked up there by name, so registering has to come before
// the lookup. The last test registers a frame straight from a picture, with no atlas.
class SpriteAtlasTest : public EngineTest {};

// Makes one frame's dictionary. Rectangles and pairs stay text, as the reader under test has to
// parse them itself; the sourceColorRect is the same zero rectangle in every entry.
Value frameEntry(const char* frame, const char* offset, bool rotated, const char* sourceSize) {
  return Value(ValueDict{{"frame", Value(frame)},
                         {"offset", Value(offset)},
                         {"rotated", Value(rotated)},
                         {"sourceColorRect", Value("{{0,0},{0,0}}")},
                         {"sourceSize", Value(sourceSize)}});
}

TEST_F(SpriteAtlasTest, ParsesRectanglesAndPairs) {
  Rect rect;
  EXPECT_TRUE(parseAtlasRect("{{2,4},{60,80}}", rect));
  EXPECT_EQ(rect, Rect(2, 4, 60, 80));
  // Spaces between the parts and fractions are accepted.
  EXPECT_TRUE(parseAtlasRect("{ {1.5, 2}, {3, 4} }", rect));
  EXPECT_EQ(rect, Rect(1.5f, 2, 3, 4));
  float a = 0, b = 0;
  EXPECT_TRUE(parseAtlasPair("{-3,7}", a, b));
  EXPECT_EQ(a, -3.0f);
  EXPECT_EQ(b, 7.0f);
  // Too few numbers, missing inner braces and text after the last brace must each be refused, not
  // read as far as they go.
  for (const char* bad : {"", "{{1,2},{3}}", "{1,2,3}", "{{1,2},{3,4}}x", "nonsense"}) {
    EXPECT_FALSE(parseAtlasRect(bad, rect)) << bad;
  }
  EXPECT_FALSE(parseAtlasPair("{1}", a, b));
}

TEST_F(SpriteAtlasTest, RegistersEachWellFormedFrameUnderItsName) {
  Texture* texture = Texture::create(256, 128, "logo_walk.png");
  const Value atlas(ValueDict{
      {"frames",
       Value(ValueDict{
           {"logo_walk_0.png", frameEntry("{{0,0},{100,120}}", "{0,0}", false, "{100,120}")},
           {"logo_walk_1.png", frameEntry("{{100,0},{100,120}}", "{2,-3}", true, "{110,130}")},
           {"broken.png", frameEntry("{{1,2}}", "{0,0}", false, "{1,1}")},
       })},
      {"metadata",
       Value(ValueDict{{"format", Value(2)}, {"textureFileName", Value("logo_walk.png")}})},
  });
  EXPECT_EQ(atlasTextureFileName(atlas), "logo_walk.png");
  SpriteFrameCache& cache = SpriteFrameCache::instance();
  // Two of three: "{{1,2}}" holds two numbers where a rectangle needs four, so that frame is left
  // out and not counted, while the others still register.
  EXPECT_EQ(addAtlasFrames(atlas, texture, cache), 2);
  EXPECT_FALSE(cache.hasSpriteFrame("broken.png"));

  SpriteFrame* rotated = cache.getSpriteFrameByName("logo_walk_1.png");
  ASSERT_NE(rotated, nullptr);
  EXPECT_TRUE(rotated->isRotated());
  // The offset is kept in pixels with its sign, not divided by the content scale.
  EXPECT_EQ(rotated->getOffsetInPixels(), Vec2(2, -3));
  // The sprite's size is the untrimmed picture's, in design units (content scale 2).
  Sprite* sprite = Sprite::createWithSpriteFrameName("logo_walk_1.png");
  // 110 x 130 pixels halved give 55 x 65. The trimmed rectangle of 100 x 120 would have given 50 x
  // 60, and the rotation does not swap the sides.
  EXPECT_EQ(sprite->getContentSize(), Size(55, 65));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(SpriteAtlasTest, PictureRectangleRegistersAsANamedFrame) {
  ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFrameFromPicture(
      "hero.png", Rect(0, 0, 120, 150), "hero.png"));
  Sprite* sprite = Sprite::createWithSpriteFrameName("hero.png");
  // Here the rectangle's size comes back as it was given, with no halving.
  EXPECT_EQ(sprite->getContentSize(), Size(120, 150));
  EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFrameFromPicture(
      "absent.png", Rect(0, 0, 1, 1), "absent.png"));
}

}  // namespace
}  // namespace engine::testing
