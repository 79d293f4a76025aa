/*
 * Pins down how text is cut into lines and how UTF-8 is decoded. Layout cases run against a fake
 * metric that gives every character the same advance, so each expected break can be worked out by
 * counting characters and no font is needed. One table covers the break rules and two tests cover
 * the measured sizes, including those of empty text. The decoder is checked on malformed input and
 * by a round trip through the encoder.
 */
#include "engine/backend/sdl/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Every character 10 wide, so a width of 30 holds three.
class FixedAdvance : public TextMetrics {
 public:
  float advance(char32_t) const override { return 10; }
  float lineHeight() const override { return 12; }
};

std::vector<std::string> lineTexts(const TextBlock& block) {
  std::vector<std::string> texts;
  for (const TextLine& line : block.lines)
    texts.push_back(line.text);
  return texts;
}

TEST(TextLayoutTest, BreaksLines) {
  const struct {
    const char* what;
    const char* text;
    // Zero means no limit: only the line breaks in the text split it then. Otherwise divide by 10
    // to get the characters that fit, so 50 holds five.
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"CJK anywhere", "一二三四五六七", 30, {"一二三", "四五六", "七"}},
      {"kana anywhere", "あいうえおかき", 50, {"あいうえお", "かき"}},
      {"newline", "ab\ncd\n\nef", 0, {"ab", "cd", "", "ef"}},
      {"newline before the edge", "一二\n三四五六", 30, {"一二", "三四五", "六"}},
      {"CRLF is one break", "ab\r\ncd", 0, {"ab", "cd"}},
      {"no wrap without a width", "一二三四五六七八九十", 0, {"一二三四五六七八九十"}},
      {"exactly full", "一二三", 30, {"一二三"}},
      {"Latin at spaces", "the quick brown fox", 100, {"the quick", "brown fox"}},
      {"spaces hang at the edge", "ab   cd", 20, {"ab", "cd"}},
      {"long word by character", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
      {"long word after a short one", "hi abcdefghij", 50, {"hi", "abcde", "fghij"}},
      {"no line starts with 。", "一二三。四", 30, {"一二", "三。四"}},
      {"no line starts with ・", "首都・東京", 20, {"首", "都・", "東京"}},
      {"no line starts with ー", "ゲームオーバー", 30, {"ゲーム", "オー", "バー"}},
      {"no line starts with 、 or ，", "一二、三四，五", 20, {"一", "二、", "三", "四，", "五"}},
      {"no line starts with ！ or ？", "好啊！真的？", 20, {"好", "啊！", "真", "的？"}},
      {"no line starts with ） or 」", "一（二）三「四」", 30, {"一", "（二）", "三", "「四」"}},
      {"opening bracket stays with its word", "一二「三」", 30, {"一二", "「三」"}},
      {"mixed Latin and Han", "hello世界", 60, {"hello世", "界"}},
      {"closing mark in a long word", "abcd!ef", 40, {"abc", "d!ef"}},
  };
  const FixedAdvance metrics;
  for (const auto& c : cases) {
    EXPECT_EQ(lineTexts(TextLayout::layout(c.text, metrics, c.width)), c.lines) << c.what;
  }
}

TEST(TextLayoutTest, MeasuresLinesWithoutTheirTrailingSpaces) {
  // The limit is eight characters. "one two" takes seven, and the two spaces after it hang past
  // the edge without counting, so the first line measures 70 and not 80 or 90. Three lines of 12
  // give the height of 36.
  const TextBlock block = TextLayout::layout("one two  three\nx", FixedAdvance(), 80);
  ASSERT_EQ(lineTexts(block), (std::vector<std::string>{"one two", "three", "x"}));
  EXPECT_FLOAT_EQ(block.lines[0].width, 70);
  EXPECT_FLOAT_EQ(block.lines[1].width, 50);
  EXPECT_FLOAT_EQ(block.lines[2].width, 10);
  EXPECT_FLOAT_EQ(block.width, 70);
  EXPECT_FLOAT_EQ(block.lineHeight, 12);
  EXPECT_FLOAT_EQ(block.height, 36);
}

TEST(TextLayoutTest, EmptyTextHasNoLines) {
  const TextBlock block = TextLayout::layout("", FixedAdvance(), 30);
  EXPECT_TRUE(block.lines.empty());
  EXPECT_FLOAT_EQ(block.height, 0);
  // The line height comes from the metrics and not from the lines, so it is reported even when
  // there are none.
  EXPECT_FLOAT_EQ(block.lineHeight, 12);
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
  const struct {
    // Malformed input costs one U+FFFD per byte in these cases, not one per broken sequence: the
    // three bytes of the encoded surrogate give three, and the two bytes of the cut sequence give
    // two.
    std::string bytes;
    std::u32string text;
  } cases[] = {
      {"a\xC3\xA9", U"a\u00E9"},
      {"\xE9\x83\xBD\xEF\xA8\xA6", U"\u90FD\uFA26"},
      {"\xF0\xA0\x80\x80", U"\U00020000"},
      {"a\xFFz", U"a\uFFFDz"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xE4\xB8", U"\uFFFD\uFFFD"},            // cut short
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeUtf8(c.bytes), c.text) << c.bytes;
  }
  const std::u32string mixed = U"首都\uFA26・東京 abc \U00020000";
  // Compares code points, so U+FA26 must come back as itself and not be normalised to U+90FD.
  EXPECT_EQ(decodeUtf8(encodeUtf8(mixed)), mixed);
}

}  // namespace
}  // namespace engine
