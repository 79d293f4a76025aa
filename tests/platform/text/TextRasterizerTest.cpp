/*
 * Checks text drawing with real fonts at a content scale of 2, so sizes are asked for in units and
 * images come back with twice as many pixels. The tests compare what measuring promises with what
 * rendering delivers, and read the alpha channel to find where the ink landed. Exact glyph shapes
 * are left out of the expectations because they depend on the installed font; positions are
 * therefore checked with tolerances. The last test takes the font away and looks at the fallback.
 */
#include "engine/backend/sdl/text/TextRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Trace.h"

namespace engine {
namespace {

using Style = TextRasterizer::Style;
using HAlign = TextRasterizer::HAlign;
using VAlign = TextRasterizer::VAlign;

// Where the glyphs left ink in an image, in pixels.
struct Ink {
  // The limits start inside out, so the first inked pixel sets all four of them. A maxX still at
  // -1 is what marks an image without ink.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  bool any() const { return maxX >= 0; }
  // Meaningful only when any() holds; with no ink the starting limits would average to a huge
  // number.
  float centreX() const { return (minX + maxX) / 2.0f; }
  float centreY() const { return (minY + maxY) / 2.0f; }
};

// Scans rows from fromY up to but not including toY; a negative toY stands for the image's bottom.
// A given toY is not clamped, so the caller must keep it within the image's height.
Ink inkOf(const TextImage& image, int fromY = 0, int toY = -1) {
  if (toY < 0) toY = image.height;
  Ink ink;
  for (int y = fromY; y < toY; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Alpha is the fourth byte of each pixel. Leaving out values under 128 keeps the faint
      // antialiased fringe from widening the box.
      if (image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3] < 128) continue;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
    }
  }
  return ink;
}

class TextRasterizerTest : public ::testing::Test {
 protected:
  // An area of 0 sets no limit in that direction: no wrapping without a width, and a height that
  // follows the text.
  Style style(float areaWidth = 0, float areaHeight = 0) const {
    Style s;
    s.fontName = "Arial Bold";
    s.fontSize = 16;
    s.areaWidth = areaWidth;
    s.areaHeight = areaHeight;
    return s;
  }

  // Must stay declared before the rasterizer, which is built from it: members are constructed in
  // the order of their declaration.
  FontResolver fonts;
  TextRasterizer text{fonts, 2.0f};
};

TEST_F(TextRasterizerTest, DrawsTheMiddleDotAndTheCompatibilityIdeograph) {
  // "首都・東京" with 都 as U+FA26, as the game's texts have it.
  const std::string capital = "首\uFA26・東京";
  for (const char* name : {"Arial Bold", "Arial", "Arial Rounded MT Bold"}) {
    SCOPED_TRACE(name);
    TTF_Font* font = text.font(name, 16);
    ASSERT_NE(font, nullptr);
    // Asked of the font directly, because a missing glyph may be drawn as a placeholder box, and
    // that would pass the ink check below.
    EXPECT_NE(TTF_GlyphIsProvided32(font, 0x30FB), 0);
    EXPECT_NE(TTF_GlyphIsProvided32(font, 0xFA26), 0);

    Style s = style();
    s.fontName = name;
    for (const std::string& sample : {std::string("・"), std::string("\uFA26"), capital}) {
      const TextImage image = text.render(sample, s);
      EXPECT_TRUE(inkOf(image).any()) << sample;
    }
  }
}

TEST_F(TextRasterizerTest, ImageIsWhiteWithCoverageInAlpha) {
  const TextImage image = text.render("国", style());
  ASSERT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height * 4);
  bool opaque = false, clear = false;
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    ASSERT_EQ(image.pixels[i], 255);
    ASSERT_EQ(image.pixels[i + 1], 255);
    ASSERT_EQ(image.pixels[i + 2], 255);
    // Both extremes have to turn up, full coverage inside a stroke and none around it; a uniformly
    // filled image would meet only one of them.
    opaque = opaque || image.pixels[i + 3] == 255;
    clear = clear || image.pixels[i + 3] == 0;
  }
  EXPECT_TRUE(opaque);
  EXPECT_TRUE(clear);
}

TEST_F(TextRasterizerTest, FontIsOpenedAtSizeTimesContentScale) {
  TTF_Font* font = text.font("Arial", 16);
  ASSERT_NE(font, nullptr);
  const std::optional<ResolvedFont> file = fonts.resolve("Arial");
  // The expected pixel size is 16 units times the scale of 2, so 32. Opening the same face at that
  // size gives the reference metrics.
  TTF_Font* direct = TTF_OpenFontIndex(file->file.path.c_str(), 32, file->file.faceIndex);
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(TTF_FontHeight(font), TTF_FontHeight(direct));
  // Lines are spaced at most 1.3 of the pixel size (42 of 32 pixels).
  EXPECT_FLOAT_EQ(text.measure("国", style()).lineHeight * 2,
                  std::min(42.0f, static_cast<float>(TTF_FontLineSkip(direct))));
  // Only the font opened here is closed. The other belongs to the rasterizer, which must return
  // the same pointer on the next request.
  TTF_CloseFont(direct);
  EXPECT_EQ(text.font("Arial", 16), font);  // opened once
}

TEST_F(TextRasterizerTest, HeightGrowsByOneLineHeightPerLine) {
  const float lineHeight = text.measure("国", style()).lineHeight;
  ASSERT_GT(lineHeight, 16);
  const struct {
    const char* text;
    float areaWidth;
    int lines;
  } cases[] = {
      {"国", 0, 1},
      {"国\n国", 0, 2},
      {"国\n国\n国", 0, 3},
      {"国\n\n国\n国", 0, 4},
      // CJK advances are one em: five 16-unit characters fill 80 units.
      {"一二三四五六七八九十", 80, 2},
      {"一二三四五六七八九十一", 80, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TextMeasurement size = text.measure(c.text, style(c.areaWidth));
    EXPECT_EQ(size.lineCount, c.lines);
    EXPECT_FLOAT_EQ(size.height, c.lines * lineHeight);
    // With no area height the label fits its text, in the image as in the measurement.
    const TextImage image = text.render(c.text, style(c.areaWidth));
    // Pixel sizes are whole numbers, so a fractional height is cut down: 20.8 units would be 41.6
    // pixels and give 41.
    EXPECT_EQ(image.height, static_cast<int>(size.height * 2));
    if (c.areaWidth > 0) {
      EXPECT_EQ(image.width, static_cast<int>(c.areaWidth * 2));
    }
  }
}

TEST_F(TextRasterizerTest, AreaSizeWinsOverTheTextsOwn) {
  const TextMeasurement size = text.measure("国\n国", style(100, 30));
  EXPECT_FLOAT_EQ(size.width, 100);
  EXPECT_FLOAT_EQ(size.height, 30);
  // textHeight keeps the text's own size when the area sets the height: two lines of more than 16
  // units each need more than 32, and the area has 30.
  EXPECT_GT(size.textHeight, 30);
  const TextImage image = text.render("国\n国", style(100, 30));
  EXPECT_EQ(image.width, 200);
  EXPECT_EQ(image.height, 60);

  // Text larger than its area is cut at the edges whichever way it is aligned.
  for (HAlign horizontal : {HAlign::Left, HAlign::Center, HAlign::Right}) {
    for (VAlign vertical : {VAlign::Top, VAlign::Center, VAlign::Bottom}) {
      // A 16-unit font overflows 10 by 10 units both ways, so centred, right or bottom alignment
      // would place the text's start outside the image. The copy has to clip on every side and
      // still leave some ink.
      Style s = style(10, 10);
      s.horizontal = horizontal;
      s.vertical = vertical;
      const TextImage cut = text.render("国\n国国国", s);
      EXPECT_EQ(cut.width, 20);
      EXPECT_EQ(cut.height, 20);
      EXPECT_TRUE(inkOf(cut).any());
    }
  }
}

TEST_F(TextRasterizerTest, AlignmentPutsInkWhereExpected) {
  const struct {
    HAlign horizontal;
    VAlign vertical;
  } cases[] = {
      {HAlign::Left, VAlign::Top},      {HAlign::Center, VAlign::Top},
      {HAlign::Right, VAlign::Top},     {HAlign::Left, VAlign::Center},
      {HAlign::Center, VAlign::Center}, {HAlign::Right, VAlign::Center},
      {HAlign::Left, VAlign::Bottom},   {HAlign::Center, VAlign::Bottom},
      {HAlign::Right, VAlign::Bottom},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "horizontal " << static_cast<int>(c.horizontal)
                                    << ", vertical " << static_cast<int>(c.vertical));
    Style s = style(200, 100);
    s.horizontal = c.horizontal;
    s.vertical = c.vertical;
    const TextImage image = text.render("国", s);
    ASSERT_EQ(image.width, 400);
    ASSERT_EQ(image.height, 200);
    const Ink ink = inkOf(image);
    ASSERT_TRUE(ink.any());
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // On an image 400 pixels wide the ink's centre must lie left of 100, between 150 and 250, or
    // right of 300. The bands don't overlap, so a mixed-up alignment cannot pass.
    switch (c.horizontal) {
      case HAlign::Left:
        EXPECT_LT(ink.centreX(), w / 4);
        break;
      case HAlign::Center:
        EXPECT_NEAR(ink.centreX(), w / 2, w / 8);
        break;
      case HAlign::Right:
        EXPECT_GT(ink.centreX(), w * 3 / 4);
        break;
    }
    // The same bands over 200 rows: above 50, between 75 and 125, or below 150, with y growing
    // downwards.
    switch (c.vertical) {
      case VAlign::Top:
        EXPECT_LT(ink.centreY(), h / 4);
        break;
      case VAlign::Center:
        EXPECT_NEAR(ink.centreY(), h / 2, h / 8);
        break;
      case VAlign::Bottom:
        EXPECT_GT(ink.centreY(), h * 3 / 4);
        break;
    }
  }
}

TEST_F(TextRasterizerTest, EachLineIsAlignedOnItsOwn) {
  // In pixels, this marks the row where the second line starts. The image has no fixed height and
  // so holds just two lines; rounding down keeps twice this value within it.
  const int lineHeight = static_cast<int>(text.measure("国", style()).lineHeight * 2);
  for (HAlign horizontal : {HAlign::Left, HAlign::Center, HAlign::Right}) {
    SCOPED_TRACE(static_cast<int>(horizontal));
    // Four characters of 16 units need only 64 of the 200, so the newline is the only break and
    // each line has room to move.
    Style s = style(200);
    s.horizontal = horizontal;
    const TextImage image = text.render("一二三四\n国", s);
    const Ink longLine = inkOf(image, 0, lineHeight);
    const Ink shortLine = inkOf(image, lineHeight, 2 * lineHeight);
    ASSERT_TRUE(longLine.any() && shortLine.any());
    // Within a few pixels: the ink of 一 and 国 sits differently inside their advances.
    switch (horizontal) {
      case HAlign::Left:
        EXPECT_NEAR(shortLine.minX, longLine.minX, 6);
        break;
      case HAlign::Center:
        EXPECT_NEAR(shortLine.centreX(), longLine.centreX(), 6);
        break;
      case HAlign::Right:
        EXPECT_NEAR(shortLine.maxX, longLine.maxX, 6);
        break;
    }
  }
}

TEST_F(TextRasterizerTest, MissingFontGivesAnEmptyLabelAndOneLogLine) {
  fonts.setOverride(FontFile{"/nonexistent/font.ttf", 0});
  RecordingTraceSink sink;
  // The sink is a local that the trace reaches through a global pointer, so it must be taken out
  // again before the test ends.
  Trace::setSink(&sink);
  const TextMeasurement size = text.measure("国", style());
  const TextImage image = text.render("国", style(50, 20));
  Trace::setSink(nullptr);

  EXPECT_EQ(size.lineCount, 0);
  EXPECT_FLOAT_EQ(size.height, 0);
  // The requested area of 50 by 20 still decides the image's size at scale 2, leaving a
  // transparent picture that takes up the expected room.
  EXPECT_EQ(image.width, 100);
  EXPECT_EQ(image.height, 40);
  EXPECT_FALSE(inkOf(image).any());
  // Measuring and rendering both needed the missing font, yet it is reported once, so a label
  // redrawn often does not flood the log.
  EXPECT_EQ(sink.ofKind("warn").size(), 1u);
}

}  // namespace
}  // namespace engine
