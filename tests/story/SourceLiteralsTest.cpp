// The literal scanner behind storycheck --characters: what it takes from a source file is
// what the web build's font must draw, so a comment must add nothing and an escape must
// add the character it stands for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/storycheck/SourceLiterals.h"

namespace {

using storycheck::stringLiterals;
using Literals = std::vector<std::string>;

struct LiteralCase {
  const char* name;
  const char* source;
  Literals expected;
};

void PrintTo(const LiteralCase& c, std::ostream* out) {
  *out << c.name;
}

const LiteralCase kCases[] = {
    {"plain", R"(f("开始", "继续");)", {"开始", "继续"}},
    {"line comment", "// \"café\"\nf(\"是\");", {"是"}},
    {"block comment", "/* \"±\" */ f(\"否\"); /* \"x\n\" */", {"否"}},
    {"comment marks inside a literal", R"(f("a // b", "/* c */");)", {"a // b", "/* c */"}},
    {"universal names",
     R"(f("醒来\u30FB家", "\U0001F600", "首\uFA26");)",
     {"醒来・家", "\xF0\x9F\x98\x80", "首\xEF\xA8\xA6"}},
    {"simple escapes", R"(f("a\"b\\c\n", "\x41\101\0");)", {"a\"b\\c\n", std::string("AA\0", 3)}},
    {"character literals hold no string", R"(f('"', '\'', L'"', "是");)", {"是"}},
    {"digit separators open no character literal", R"(int n = 1'000'000; f("否");)", {"否"}},
    {"raw strings", "f(R\"x(a \"b\" )\" c)x\", u8R\"(是)\");", {"a \"b\" )\" c", "是"}},
    {"a name ending in R is no raw prefix", R"src(BAR"(x)";)src", {"(x)"}},
    {"continued line", "f(\"ab\\\ncd\");", {"abcd"}},
    {"unterminated runs to the end", "f(\"abc", {"abc"}},
    {"unterminated comment ends the file", "/* \"x\"", {}},
};

class SourceLiteralsTest : public testing::TestWithParam<LiteralCase> {};

TEST_P(SourceLiteralsTest, TakesTheLiteralsAndNothingElse) {
  EXPECT_EQ(stringLiterals(GetParam().source), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SourceLiteralsTest, testing::ValuesIn(kCases));

}  // namespace
