// The executable's command line and input script: what they accept and how they refuse.

#include <gtest/gtest.h>

#include "launch/CommandLine.h"
#include "launch/InputScript.h"
#include "net/ApiCenter.h"

namespace {

// Feeds argument lists to parseCommandLine and script texts to parseInputScript and checks both
// what comes back and what the error says. Both return a result that tests false on refusal and
// put the reason into the error string passed in. Accepted input is compared field by field;
// refused input must name the option at fault, or begin with the number of the bad line. The
// tables of bad input pay special attention to numbers that parse but cannot be used, such as NaN
// and infinity.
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
  // An assertion that stops the test, because the lines below dereference the result.
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->scene, "play:shibuya");
  // A repeated --resources adds to the list in the order given instead of replacing the earlier
  // folder.
  EXPECT_EQ(options->resourceDirs, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(options->apiBaseUrl, "http://127.0.0.1:9/");
  EXPECT_DOUBLE_EQ(options->maxTime, 12.5);
  EXPECT_EQ(options->height, 480);
  EXPECT_TRUE(options->fullscreen);
  EXPECT_EQ(options->host, "phone");
  EXPECT_EQ(options->shareUrl, std::optional<std::string>("https://example.org/pathfork"));
}

TEST(CommandLineTest, TakesNoneForAGameWithoutWebApi) {
  std::string error;
  const auto options = parseCommandLine({"--headless", "--api-base-url", "none"}, error);
  ASSERT_TRUE(options) << error;
  // The word becomes the constant ApiCenter uses for having no web API. It is matched in lower
  // case only: "None" is among the refused values in the next test.
  EXPECT_EQ(options->apiBaseUrl, ApiCenter::kNoWebApi);
  EXPECT_NE(std::string(commandLineUsage()).find("--api-base-url none"), std::string::npos)
      << "the usage says so";
}

TEST(CommandLineTest, RefusesWhatItDoesNotUnderstand) {
  struct Row {
    std::vector<std::string> args;
    std::string named;  // the option the message names
  };
  // Besides unknown options, the rows cover a missing value ("--trace" as the last argument), a
  // value outside the accepted set ("--height 500", where 480 passes above), a base URL without
  // its closing slash, and an option used without the one it depends on. "5s" shows that a number
  // followed by other text is refused as a whole.
  const std::vector<Row> bad = {
      {{"--bogus"}, "--bogus"},
      {{"--headless", "--max-time", "-1"}, "--max-time"},
      {{"--headless", "--height", "500"}, "--height"},
      {{"--headless", "--trace"}, "--trace"},
      {{"--api-base-url", "http://no-slash"}, "--api-base-url"},
      {{"--api-base-url", "None"}, "--api-base-url"},
      {{"--trace", "t.jsonl"}, "--trace"},  // goes with --headless
      {{"--host", "tablet"}, "--host"},
      {{"--share-url"}, "--share-url"},
      // A limit that is not a positive, finite time: NaN compares false with every time (the
      // run ends before it starts), infinity never comes, 1e999 is read as infinity.
      {{"--headless", "--max-time", "0"}, "--max-time"},
      {{"--headless", "--max-time", "nan"}, "--max-time"},
      {{"--headless", "--max-time", "NAN"}, "--max-time"},
      {{"--headless", "--max-time", "inf"}, "--max-time"},
      {{"--headless", "--max-time", "infinity"}, "--max-time"},
      {{"--headless", "--max-time", "-inf"}, "--max-time"},
      {{"--headless", "--max-time", "1e999"}, "--max-time"},
      {{"--headless", "--max-time", "5s"}, "--max-time"},
  };
  for (const Row& row : bad) {
    std::string error;
    // Expectations that let the loop go on, so one run shows all the rows that fail; the last
    // argument in the message tells them apart.
    EXPECT_FALSE(parseCommandLine(row.args, error)) << row.args.back();
    EXPECT_NE(error.find(row.named), std::string::npos) << row.args.back() << ": " << error;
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
  // The text has fourteen lines; the comment line and the blank one yield no command, which leaves
  // twelve. The indexes below count commands, not lines.
  ASSERT_EQ(script->size(), 12u);
  EXPECT_EQ((*script)[0].numbers, std::vector<double>{1.5});
  EXPECT_EQ((*script)[1].word, "scene");
  // Lines are numbered from 1 and skipped ones still count: this is the second command but stands
  // on the fourth line. The trailing comment after it is dropped, not read as further arguments.
  EXPECT_EQ((*script)[1].line, 4);
  // Without a limit the list stays empty, which keeps "no limit" distinct from a limit of 0.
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
      // Every number finite and not negative: a NaN wait would stop every later wait, an
      // infinite one would never end, and a coordinate must be a finite float.
      {"wait 1\nwait nan\n", "line 2"},
      {"wait NaN\n", "line 1"},
      {"wait inf\n", "line 1"},
      {"wait infinity\n", "line 1"},
      {"wait 1e999\n", "line 1"},
      {"until scene nan\n", "line 1"},
      {"until scene inf\n", "line 1"},
      {"tap nan 100\n", "line 1"},
      {"tap 100 -inf\n", "line 1"},
      {"tap -1 100\n", "line 1"},
      {"tap 1e39 100\n", "line 1"},
      {"hold 10 20 nan\n", "line 1"},
      {"hold 10 20 inf\n", "line 1"},
      {"hold nan 20 1\n", "line 1"},
      {"swipe 1 2 3 nan\n", "line 1"},
      {"swipe 1 2 inf 4\n", "line 1"},
      {"swipe 1 -2 3 4\n", "line 1"},
      {"keyhold Space nan\n", "line 1"},
      {"keyhold Space inf\n", "line 1"},
  };
  for (const auto& [text, where] : bad) {
    std::string error;
    EXPECT_FALSE(parseInputScript(text, error)) << text;
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix: the message must open with the line number, not just mention it.
    EXPECT_EQ(error.rfind(where, 0), 0u) << error;
  }
}

TEST(InputScriptTest, TakesZeroAndAnyOtherFiniteNumber) {
  // The lower bound is inclusive: zero is a valid wait, limit, coordinate and hold time, unlike
  // --max-time, which refuses it. The numbers are listed in the order written and without the
  // words, so "until scene 0" gives {0}.
  const std::vector<std::pair<std::string, std::vector<double>>> good = {
      {"wait 0\n", {0}},
      {"wait 1e3\n", {1000}},
      {"wait 600.25\n", {600.25}},
      {"until scene 0\n", {0}},
      {"tap 0 0\n", {0, 0}},
      {"swipe 0 568 320 0\n", {0, 568, 320, 0}},
      {"hold 160.5 284 0\n", {160.5, 284, 0}},
      {"keyhold Return 0.25\n", {0.25}},
  };
  for (const auto& [text, numbers] : good) {
    std::string error;
    const auto script = parseInputScript(text, error);
    ASSERT_TRUE(script) << text << error;
    ASSERT_EQ(script->size(), 1u);
    // Exact comparison of doubles works here because the fractions used (.25 and .5) have exact
    // binary forms.
    EXPECT_EQ(script->front().numbers, numbers) << text;
  }
}

}  // namespace
