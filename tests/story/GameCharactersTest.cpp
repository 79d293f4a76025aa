// storycheck --characters over the real story and sources: every kind of text the game
// draws adds its characters, comments and control characters add none, and a source tree
// that cannot be read is an error rather than a short list.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tools/storycheck/GameCharacters.h"

namespace {

std::string sourceDir() {
  const char* dir = std::getenv("PATHFORK_SOURCE_DIR");
  return dir ? dir : "";
}

std::set<char32_t> realCharacters(storycheck::Findings& findings) {
  return storycheck::gameCharacters(sourceDir() + "/assets/story", sourceDir(), findings);
}

TEST(GameCharactersTest, EveryKindOfTextCounts) {
  storycheck::Findings findings;
  const std::set<char32_t> characters = realCharacters(findings);
  EXPECT_EQ(findings.errorCount(), 0);
  struct Expected {
    char32_t c;
    const char* from;
  };
  const Expected expected[] = {
      {U' ', "printable ASCII"},
      {U'~', "printable ASCII"},
      {U'\u30FB', "the situation titles (written as \\u30FB)"},
      {U'\uFA26', "the situation titles (written as \\uFA26)"},
      {U'\u3000', "the ending texts' blank lines"},
      {U'披', "the ending texts"},
      {U'ゾ', "the staff roll in the code"},
      {U'？', "the quit pop-up in the code"},
  };
  for (const Expected& e : expected)
    EXPECT_EQ(characters.count(e.c), 1u)
        << "U+" << std::hex << static_cast<int>(e.c) << " of " << e.from;
}

TEST(GameCharactersTest, CommentsAndControlCharactersAddNothing) {
  storycheck::Findings findings;
  const std::set<char32_t> characters = realCharacters(findings);
  // "café" and "±" stand only in comments of the game's sources.
  for (const char32_t c : {U'é', U'±', U'\n', U'\t', U'\x7F'})
    EXPECT_EQ(characters.count(c), 0u) << "U+" << std::hex << static_cast<int>(c);
}

TEST(GameCharactersTest, UnreadableSourcesAreAnError) {
  storycheck::Findings findings;
  storycheck::gameCharacters(sourceDir() + "/assets/story", sourceDir() + "/no-such-tree",
                             findings);
  ASSERT_GT(findings.errorCount(), 0);
  EXPECT_NE(findings.all().front().message.find("no game sources"), std::string::npos)
      << storycheck::Findings::format(findings.all().front());
}

TEST(GameCharactersTest, ListedInCodePointOrderAndWrapped) {
  EXPECT_EQ(storycheck::characterListText({U'b', U'a', U'平'}, 2), "ab\n平\n");
  EXPECT_EQ(storycheck::characterListText({}, 2), "");
}

}  // namespace
