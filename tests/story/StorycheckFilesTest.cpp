// storycheck's parts around the checks: the rules file, the player's progress from a store
// file, the story map, the command line.

#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/files/FileUtils.h"
#include "engine/platform/store/StoreDatabase.h"
#include "tests/story/MiniStory.h"
#include "tools/storycheck/ReadProgress.h"
#include "tools/storycheck/StoryMap.h"
#include "tools/storycheck/StorycheckOptions.h"

namespace {

namespace fs = std::filesystem;
using engine::Value;
using storycheck::Findings;

// The running case's name as one folder name (a parameterised case's name holds a "/").
std::string caseName() {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
}

// A fresh folder for the case, under the build's temp folder.
class StorycheckFilesTest : public ::testing::Test {
 protected:
  // The process id keeps runs going on at the same time apart, the case's name keeps cases apart.
  // Clearing the folder first removes what an earlier run with the same id may have left when it
  // ended before TearDown().
  void SetUp() override {
    engine::setLogLevel(engine::LogLevel::Error);
    folder = fs::path(STORY_TEST_TEMP_DIR) /
             ("storycheck-files-" + std::to_string(::getpid()) + "-" + caseName());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The shared FileUtils goes before the folder does, so the next case starts with a new
    // instance instead of one used on files that no longer exist.
    engine::FileUtils::destroyInstance();
    fs::remove_all(folder);
  }

  fs::path folder;
  storycheck::StoryRules rules;
};

// ---- the rules file ----

TEST(StoryRulesTest, ReadsEndingsHomeAndProps) {
  storycheck::StoryRules rules;
  std::string error;
  // The two props lines are added to the mini story's rules, so the endings and the way home
  // checked below come from ministory::rulesText(). The text after # must not become part of the
  // third step.
  ASSERT_TRUE(storycheck::parseStoryRules(
      ministory::rulesText() + "props shibuya 5: N 99 crowd, R, A 99 yakuza  # the uncle\n"
                               "props tokyo 5: N 99\n",
      "rules", rules, error))
      << error;
  EXPECT_EQ(rules.endingOf({"shinjuku", 3}), "idol");
  EXPECT_EQ(rules.endingOf({"shinjuku", 2}), "");
  EXPECT_EQ(rules.wayHome, storycheck::PageRef("sky_tree", 3));
  const auto& ops = rules.props.at({"shibuya", 5});
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].kind, storycheck::PropOp::Kind::Need);
  EXPECT_EQ(ops[0].prop, "crowd");
  EXPECT_EQ(ops[1].kind, storycheck::PropOp::Kind::Refresh);
  EXPECT_EQ(ops[2].tag, 99);
  EXPECT_EQ(ops[2].prop, "yakuza");
  // N 99 without a name asks for whatever prop is under tag 99; the parser keeps that as an empty
  // name.
  EXPECT_EQ(rules.props.at({"tokyo", 5})[0].prop, "");
}

TEST(StoryRulesTest, RefusesWhatItCannotUse) {
  const std::string home = "home sky_tree 3\n";
  const struct {
    std::string text;
    const char* words;
  } cases[] = {
      {"ending italy daikanyama 14\n" + home, "expected \"soccer\" here"},
      {home, "names 0 ending pages"},
      {ministory::rulesText() + "props start 6: A dog\n", "line 10: \"A dog\""},
      {ministory::rulesText() + "props mars 6: R\n", "props SITUATION PAGE"},
      {ministory::rulesText() + "props start 6x: R\n", "props SITUATION PAGE"},
      {ministory::rulesText() + "prop start 6: R\n", "unknown kind \"prop\""},
  };
  for (const auto& c : cases) {
    storycheck::StoryRules rules;
    std::string error;
    EXPECT_FALSE(storycheck::parseStoryRules(c.text, "rules", rules, error)) << c.text;
    EXPECT_NE(error.find(c.words), std::string::npos) << error;
  }
}

TEST(StoryRulesTest, TheProjectsRulesRead) {
  storycheck::StoryRules rules;
  std::string error;
  EXPECT_TRUE(storycheck::readStoryRules(STORYCHECK_RULES_FILE, rules, error)) << error;
  EXPECT_FALSE(rules.props.empty());
}

// ---- progress and the map ----

TEST(ReadProgressTest, KeysNamePagesOfKnownSituations) {
  using storycheck::PageRef;
  // Situation names hold underscores themselves, so the page number is what follows the last one:
  // read_sky_tree_3 is page 3 of sky_tree, and read_tokyo_tower_10 must not be taken for a page of
  // tokyo.
  EXPECT_EQ(storycheck::pageOfReadKey("read_sky_tree_3"), PageRef("sky_tree", 3));
  EXPECT_EQ(storycheck::pageOfReadKey("read_tokyo_tower_10"), PageRef("tokyo_tower", 10));
  EXPECT_EQ(storycheck::pageOfReadKey("read_tokyo_0"), PageRef("tokyo", 0));
  EXPECT_FALSE(storycheck::pageOfReadKey("read_tokyo"));
  EXPECT_FALSE(storycheck::pageOfReadKey("read_mars_1"));
  EXPECT_FALSE(storycheck::pageOfReadKey("read_start_1x"));
  EXPECT_FALSE(storycheck::pageOfReadKey("cleared_1"));
  // Keys an older game made of a faulty page's option name no page of the map.
  for (const char* junk : {"read_../../etc/passwd", "read_../../etc/passwd_0", "read_/etc/passwd_2",
                           "read_start/../x_1", "read_start_../1"}) {
    EXPECT_FALSE(storycheck::pageOfReadKey(junk)) << junk;
  }
}

TEST_F(StorycheckFilesTest, ProgressComesFromTheStoreWhichStaysAsItWas) {
  const fs::path store = folder / "pathfork.sqlite";
  {
    // The database lives in this block only, so it is closed before the time and size are taken.
    // What its closing writes would otherwise look like a change made by readProgress().
    engine::StoreDatabase db;
    engine::ValueDict entries;
    ASSERT_EQ(db.open(store.string(), entries), engine::StoreStatus::Ok);
    // Two of the five entries count as read pages: read_start has no page number, read_tokyo_2 is
    // false and sound is no read key.
    ASSERT_EQ(db.write({{"read_start", Value(true)},
                        {"read_start_0", Value(true)},
                        {"read_sky_tree_3", Value(true)},
                        {"read_tokyo_2", Value(false)},
                        {"sound", Value(true)}}),
              engine::StoreStatus::Ok);
  }
  const auto before = fs::last_write_time(store);
  const auto size = fs::file_size(store);
  std::string error;
  const auto read = storycheck::readProgress(store.string(), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, (std::set<storycheck::PageRef>{{"start", 0}, {"sky_tree", 3}}));
  EXPECT_EQ(fs::last_write_time(store), before);
  EXPECT_EQ(fs::file_size(store), size);

  std::ofstream(folder / "not-a-store") << "hello";
  EXPECT_FALSE(storycheck::readProgress((folder / "not-a-store").string(), error));
  EXPECT_FALSE(storycheck::readProgress((folder / "nowhere").string(), error));
}

TEST_F(StorycheckFilesTest, TheMapMarksKindsAndReadPagesAndQuotesTexts) {
  auto pages = ministory::pages();
  // The text holds two quotes and a backslash, the characters that would end or change a quoted
  // string in the DOT output.
  pages["tokyo"][2].set("text", Value("他说：\"走\\吧\""));
  ministory::write(folder / "story", pages);
  std::string error;
  ASSERT_TRUE(storycheck::parseStoryRules(ministory::rulesText(), "rules", rules, error));
  Findings findings;
  const storycheck::Story story = storycheck::loadStory((folder / "story").string(), findings);
  // Page 1 of start is not in the set, so it shows an unread node beside the read page 2.
  const std::set<storycheck::PageRef> read = {{"start", 0}, {"start", 2}};
  const std::string dot = storycheck::storyMapDot(story, rules, &read);

  for (int i = 0; i < kSituationCount; ++i)
    EXPECT_NE(dot.find("subgraph \"cluster_" + situationName(i) + "\""), std::string::npos);
  // Gives a node's line up to its line break, or an empty string when there is none. The indent
  // before the id and the bracket after it keep edge lines out, and the closing quote keeps
  // start_1 from matching start_10.
  auto node = [&](const std::string& id) {
    const auto at = dot.find("    \"" + id + "\" [");
    return at == std::string::npos ? std::string() : dot.substr(at, dot.find('\n', at) - at);
  };
  EXPECT_NE(node("start_1").find("octagon"), std::string::npos);
  EXPECT_NE(node("start_3").find("doubleoctagon"), std::string::npos);
  EXPECT_NE(node("start_3").find("ending: soccer"), std::string::npos);
  EXPECT_NE(node("sky_tree_3").find("house"), std::string::npos);
  EXPECT_NE(node("start_2").find("filled"), std::string::npos);
  EXPECT_EQ(node("start_1").find("filled"), std::string::npos);
  // In the DOT text each quote has become a backslash and a quote, and the one backslash has
  // become two.
  EXPECT_NE(node("tokyo_2").find("他说：\\\"走\\\\吧\\\""), std::string::npos) << node("tokyo_2");
  EXPECT_NE(dot.find("\"sky_tree_3\" -> \"start_0\""), std::string::npos);
  EXPECT_NE(dot.find("\"start_2\" -> \"tachikawa_0\""), std::string::npos);

  const fs::path svg = folder / "map.svg";
  ASSERT_TRUE(storycheck::writeStoryMap(dot, svg.string(), error)) << error;
  std::ifstream in(svg);
  // The parentheses around the first iterator keep the compiler from reading this line as the
  // declaration of a function.
  const std::string drawn((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(drawn.find("<svg"), std::string::npos);
  EXPECT_FALSE(storycheck::writeStoryMap(dot, (folder / "map.gif").string(), error));
}

TEST(StorycheckOptionsTest, ReadsTheCommandLine) {
  std::string error;
  const auto options =
      storycheck::parseStorycheckArgs({"story", "--package", "pkg", "--map", "m.svg", "--store",
                                       "s.sqlite", "--allow-missing-pictures", "--strict"},
                                      error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->storyDir, "story");
  EXPECT_EQ(options->packageDir, "pkg");
  EXPECT_EQ(options->mapFile, "m.svg");
  EXPECT_EQ(options->storeFile, "s.sqlite");
  EXPECT_TRUE(options->allowMissingPictures);
  EXPECT_TRUE(options->strict);
  EXPECT_FALSE(storycheck::parseStorycheckArgs({"story"}, error)->strict);
  // No story folder, an option without its value, an unknown option and a second folder. The first
  // list names its type because the loop could not deduce one from bare braces.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--store", "s.sqlite"}, {"--map"}, {"--colour"}, {"a", "b"}}) {
    EXPECT_FALSE(storycheck::parseStorycheckArgs(bad, error)) << bad[0];
  }
}

}  // namespace
