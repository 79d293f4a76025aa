// UTF-8 to and from UTF-16 (what the JNI host hands to Java), and the character counting the
// desktop host answers with.

#include <gtest/gtest.h>

#include "native/UnicodeText.h"

namespace {

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct Conversion {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

void PrintTo(const Conversion& c, std::ostream* out) {
  *out << c.name;
}

class NativeUtf8ToUtf16Test : public ::testing::TestWithParam<Conversion> {};

TEST_P(NativeUtf8ToUtf16Test, Converts) {
  EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

// Malformed input gives one U+FFFD for each rejected byte, not one for each broken sequence: the
// two bytes E4 B8 give two, the encoded surrogate gives three. U+1F389 lies above U+FFFF and takes
// two units, D83C DF89. The embedded NUL needs explicit lengths, since a plain literal would end
// at it.
INSTANTIATE_TEST_SUITE_P(
    Texts, NativeUtf8ToUtf16Test,
    ::testing::Values(Conversion{"Empty", "", u""}, Conversion{"Ascii", "tap", u"tap"},
                      Conversion{"Chinese", "请期待", u"请期待"},
                      Conversion{"BeyondTheBasicPlane", "a🎉b", u"a\U0001F389b"},
                      Conversion{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      Conversion{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
                      Conversion{"CutOffSequence", "z\xE4\xB8", u"z\uFFFD\uFFFD"},
                      Conversion{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                      Conversion{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                      Conversion{"AboveTheLastCodePoint", "\xF4\x90\x80\x80",
                                 u"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const ::testing::TestParamInfo<Conversion>& info) { return info.param.name; });

TEST(NativeUtf16ToUtf8, RoundTripsWellFormedText) {
  for (const std::string text : {"", "tap", "请期待最新的版本升级。", "切り🎉", "\x7F\xC2\x80"}) {
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
  }
}

TEST(NativeUtf16ToUtf8, ReplacesUnpairedSurrogates) {
  // A high surrogate without its partner is replaced alone and the "b" after it survives. The
  // expected literal is split because \xBD directly followed by b would be read as one longer hex
  // escape.
  EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', char16_t(0xD83C), u'b'}),
            "a\xEF\xBF\xBD"
            "b");
  // The other two ways to be unpaired: a low surrogate with nothing before it, and a high one at
  // the end of the text.
  EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDF89)}), "\xEF\xBF\xBD");
  EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xD83C)}), "\xEF\xBF\xBD");
}

struct Counting {
  std::string text;
  std::size_t characters;
  std::size_t prefixOf2Bytes;  // bytes in the first two characters
};

void PrintTo(const Counting& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.text);
}

class NativeCharacterCountTest : public ::testing::TestWithParam<Counting> {};

TEST_P(NativeCharacterCountTest, CountsAndCutsWholeCharacters) {
  const Counting& c = GetParam();
  EXPECT_EQ(utf8CharacterCount(c.text), c.characters);
  EXPECT_EQ(utf8Prefix(c.text, 2), c.text.substr(0, c.prefixOf2Bytes));
  // A limit of 0 gives an empty string, and a limit beyond the length gives the whole text, not an
  // error.
  EXPECT_EQ(utf8Prefix(c.text, 0), "");
  EXPECT_EQ(utf8Prefix(c.text, 1000), c.text);
}

// The last number is a byte count: "🎉中a" starts with 4 + 3 = 7 bytes. Stray and cut-off bytes
// count as one character each, in line with the replacement rule of the conversion, so "\x80\x80z"
// has 3 characters.
INSTANTIATE_TEST_SUITE_P(Texts, NativeCharacterCountTest,
                         ::testing::Values(Counting{"", 0, 0}, Counting{"abc", 3, 2},
                                           Counting{"中文字", 3, 6}, Counting{"🎉中a", 3, 7},
                                           Counting{"\x80\x80z", 3, 2},
                                           Counting{"\xE4\xB8", 2, 2}));

}  // namespace
