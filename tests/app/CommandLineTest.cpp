// The executable's command line and input script: what they accept and how they refuse.

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/InputScript.h"

namespace {

// One call carries the whole option set, so this also proves that the options can stand together,
// --headless with --fullscreen included. The values chosen are ones the refusal test below has a
// bad twin for: height 480 passes where 500 does not, and a base URL that ends in a slash passes
// where one without it does not.
TEST(CommandLineTest, ReadsEveryOption) {
  std::string error;
  const auto options = parseCommandLine({"--headless",
                                         "--scene",
                                         "play:shibuya",
                                         "--input",
                                         "s.txt",
                                         "--trace",
                                         "t.jsonl",
                                         "--data-dir",
                                         "d",
                                         "--resources",
                                         "a",
                                         "--resources",
                                         "b",
                                         "--api-base-url",
                                         "http://127.0.0.1:9/",
                                         "--screenshots",
                                         "shots",
                                         "--max-time",
                                         "12.5",
                                         "--height",
                                         "480",
                                         "--fullscreen",
                                         "--host",
                                         "phone",
                                         "--share-url",
                                         "https://example.org/pathfork"},
                                        error);
  // Fatal on purpose: the checks below dereference the result, which holds nothing after a
  // refusal.
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->scene, "play:shibuya");
  // --resources is given twice; each use adds a directory and the order of the command line is
  // kept.
  EXPECT_EQ(options->resourceDirs, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(options->apiBaseUrl, "http://127.0.0.1:9/");
  EXPECT_DOUBLE_EQ(options->maxTime, 12.5);
  EXPECT_EQ(options->height, 480);
  EXPECT_TRUE(options->fullscreen);
  EXPECT_EQ(options->host, "phone");
  // Compared as an optional, so an absent value fails the check and is never dereferenced.
  EXPECT_EQ(options->shareUrl, std::optional<std::string>("https://example.org/pathfork"));
}

TEST(CommandLineTest, RefusesWhatItDoesNotUnderstand) {
  // Every row needs at least one argument, because the failure message reads args[0]. --trace
  // stands here twice: once without its value, once with a value but without --headless.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--headless", "--max-time", "-1"},
      {"--headless", "--height", "500"},
      {"--headless", "--trace"},
      {"--api-base-url", "http://no-slash"},
      {"--trace", "t.jsonl"},  // goes with --headless
      {"--host", "tablet"},
      {"--share-url"},
  };
  for (const auto& args : bad) {
    // Fresh for each row, so a message left by an earlier refusal cannot satisfy the check that
    // this one explained itself.
    std::string error;
    EXPECT_FALSE(parseCommandLine(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(InputScriptTest, ReadsEveryCommandAndSkipsCommentsAndBlanks) {
  std::string error;
  const auto script = parseInputScript(
      "# a comment\n"
      "wait 1.5\n"
      "\n"
      "until scene 4   # with a limit\n"
      "until quiz\n"
      "tap 160 284\n"
      "hold 10 20 0.5\n"
      "swipe 1 2 3 4\n"
      "option A\n"
      "screenshot title_1\n"
      "key Return\n"
      "keyhold space 2\n"
      "key F5\n"
      "quit\n",
      error);
  ASSERT_TRUE(script) << error;
  // The text has 14 lines; the comment line and the blank one yield no command, which leaves 12.
  // Fatal, since the checks below index up to 11.
  ASSERT_EQ(script->size(), 12u);
  EXPECT_EQ((*script)[0].numbers, std::vector<double>{1.5});
  EXPECT_EQ((*script)[1].word, "scene");
  EXPECT_EQ((*script)[1].line, 4);
  // "until quiz" gives no limit, and the list stays empty instead of holding a default.
  EXPECT_TRUE((*script)[2].numbers.empty());
  EXPECT_EQ((*script)[6].word, "A");
  EXPECT_EQ((*script)[8].key, engine::Key::Return);
  EXPECT_EQ((*script)[9].key, engine::Key::Space) << "SDL reads key names in any case";
  EXPECT_EQ((*script)[9].numbers, std::vector<double>{2});
  EXPECT_EQ((*script)[10].key, engine::Key::Other) << "a real key the game has no name for";
  EXPECT_EQ((*script)[11].kind, ScriptCommand::Kind::Quit);
}

TEST(InputScriptTest, NamesTheLineOfTheFirstBadCommand) {
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"wait 1\njump 3\n", "line 2"},
      {"tap 1\n", "line 1"},
      {"wait x\n", "line 1"},
      {"option C\n", "line 1"},
      {"\n\nscreenshot ../escape\n", "line 3"},
      {"wait -2\n", "line 1"},
      {"until\n", "line 1"},
      {"wait 1\nkey Retrun\n", "line 2"},
      {"key\n", "line 1"},
      {"keyhold Space\n", "line 1"},
      {"keyhold Space -1\n", "line 1"},
  };
  for (const auto& [text, where] : bad) {
    std::string error;
    EXPECT_FALSE(parseInputScript(text, error)) << text;
    // rfind with position 0 can match only at the very start, so the message must open with the
    // line number.
    EXPECT_EQ(error.rfind(where, 0), 0u) << error;
  }
}

}  // namespace
