// The rules that turn an answer's "version" member into the number the flags follow.

#include "net/ApiAnswer.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

using api_answer::leadingInteger;
using api_answer::memberText;
using api_answer::versionOf;

TEST(ApiAnswerTest, MemberTextFollowsTheJsonType) {
  struct Row {
    const char* body;
    std::optional<std::string> text;
  };
  // Numbers are written with six decimals, so 1.9999999 rounds up to "2.000000" and 1e-9 becomes
  // "0.000000". The largest 64-bit value must keep its final 5, where a double would give 6. A
  // missing member reads like null; nullopt is kept for a body that is not a complete JSON object.
  const Row rows[] = {
      {R"({"version": 2})", "2.000000"},
      {R"({"version": -3})", "-3.000000"},
      {R"({"version": 18446744073709551615})", "18446744073709551615.000000"},
      {R"({"version": 2.5})", "2.500000"},
      {R"({"version": 1.9999999})", "2.000000"},
      {R"({"version": 1e-9})", "0.000000"},
      {R"({"version": "2"})", "2"},
      {R"({"version": "  3 apples"})", "  3 apples"},
      {R"({"version": null})", "null"},
      {R"({"version": true})", "true"},
      {R"({"version": false})", "false"},
      {R"({"version": [2]})", "array"},
      {R"({"version": {"major": 2}})", "object"},
      {R"({})", "null"},
      {R"({"other": 2})", "null"},
      {R"([{"version": 2}])", std::nullopt},
      {R"("2")", std::nullopt},
      {R"(2)", std::nullopt},
      {R"(null)", std::nullopt},
      {R"({"version": 2)", std::nullopt},
      {"", std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(memberText(row.body, "version"), row.text) << row.body;
  }
}

TEST(ApiAnswerTest, LeadingIntegerReadsLikeAtoiWithoutOverflow) {
  struct Row {
    const char* text;
    int value;
  };
  // Blanks and one sign may come before the digits, and reading stops at the first other
  // character, so "1.999999" is cut to 1 and "0x10" gives 0. Without digits the result is 0.
  // Values outside int are held at its limits: 2147483648, one above INT_MAX, gives INT_MAX.
  const Row rows[] = {
      {"2", 2},
      {"2.000000", 2},
      {"1.999999", 1},
      {"  \t7 apples", 7},
      {"+4", 4},
      {"-1.000000", -1},
      {"-0.000000", 0},
      {"0x10", 0},
      {"v2", 0},
      {"", 0},
      {"-", 0},
      {"null", 0},
      {"\xEF\xBC\x92", 0},  // a full-width digit two is no digit here
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"18446744073709551615.000000", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-99999999999999999999", INT_MIN},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(leadingInteger(row.text), row.value) << '"' << row.text << '"';
  }
}

TEST(ApiAnswerTest, HugeAndDeeplyNestedAnswersAreReadSafely) {
  EXPECT_EQ(versionOf(R"({"version": 1e300})"), INT_MAX);
  EXPECT_EQ(versionOf(R"({"version": -1e300})"), INT_MIN);
  // The brackets balance, so this is well-formed JSON 100000 arrays deep, enough to exhaust the
  // stack of a parser that recurses without a limit.
  const std::string nested =
      "{\"version\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_EQ(versionOf(nested), 0);
}

}  // namespace
