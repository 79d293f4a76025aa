/*
 * Runs isValidUtf8 over a table of short byte strings placed on both sides of each boundary in the
 * encoding, and names the failing row by its description.
 */
#include "engine/platform/files/Utf8.h"

#include <string>

#include "gtest/gtest.h"

namespace {

TEST(Utf8, AcceptsWellFormedTextAndRejectsTheRest) {
  struct Case {
    const char* what;
    std::string bytes;
    bool valid;
  };
  // Overlong rows encode a code point in more bytes than it needs: E0 9F BF would be U+07FF, which
  // fits in two bytes. ED 9F BF and ED A0 80 are neighbours, U+D7FF and U+D800, where the
  // surrogates begin.
  const Case cases[] = {
      {"empty", "", true},
      {"ascii with a NUL", std::string("a\0b", 3), true},
      {"katakana middle dot U+30FB", "\xe3\x83\xbb", true},
      {"compatibility ideograph U+FA26", "\xef\xa8\xa6", true},
      {"supplementary U+20BB7", "\xf0\xa0\xae\xb7", true},
      {"last before surrogates U+D7FF", "\xed\x9f\xbf", true},
      {"first after surrogates U+E000", "\xee\x80\x80", true},
      {"highest U+10FFFF", "\xf4\x8f\xbf\xbf", true},
      {"overlong two bytes", "\xc0\x80", false},
      {"overlong three bytes", "\xe0\x9f\xbf", false},
      {"overlong four bytes", "\xf0\x8f\xbf\xbf", false},
      {"surrogate U+D800", "\xed\xa0\x80", false},
      {"above U+10FFFF", "\xf4\x90\x80\x80", false},
      {"lead byte F5", "\xf5\x80\x80\x80", false},
      {"lone continuation", "a\x80", false},
      {"cut off", "\xe9\x86", false},
      {"continuation missing mid-text", "\xe9\x41\x92", false},
      {"GBK", "\xd0\xd1\xc0\xb4", false},
  };
  for (const Case& c : cases) {
    // The size is passed explicitly, so a NUL counts as an ordinary byte.
    EXPECT_EQ(engine::isValidUtf8(c.bytes.data(), c.bytes.size()), c.valid) << c.what;
  }
}

}  // namespace
