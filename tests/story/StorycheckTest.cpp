// storycheck's checks on a tiny story that keeps every rule: the story as written passes
// without a finding, and each case breaks one rule and expects the finding that names it.

#include <functional>
#include <optional>
#include <set>

#include "tests/story/StorycheckHarness.h"

namespace {

using engine::Value;
using engine::ValueArray;
using storycheck::Findings;
using storycheck::Severity;
using storytest::all;
using storytest::found;
using storytest::setKey;
using storytest::Story;

class StorycheckTest : public storytest::StorycheckHarness {};

// The broken stories below lean on this case: since the unbroken story gives no finding, a finding
// in a broken one comes from its break. When this case fails, look at it before the others.
TEST_F(StorycheckTest, TheStoryAsWrittenHasNoFinding) {
  const Findings findings = check(ministory::pages());
  EXPECT_TRUE(findings.all().empty()) << all(findings);
}

// One way to break the story and the finding it must cause. found() is satisfied by one finding
// that agrees in severity, file, page and words, so a break may cause further findings without
// failing its case.
struct BrokenStory {
  const char* name;
  // Changes the pages in memory; check() writes them to the story folder afterwards, so the break
  // goes through real files and loadStory().
  std::function<void(Story&)> breakIt;
  // Added after ministory::rulesText(), for breaks that lie in the props and not in the pages;
  // empty for the others.
  const char* moreRules;
  Severity severity;
  const char* file;
  // The page's index in its file, counted from 0, or -1 for a finding about the file as a whole.
  int page;
  const char* words;
};

// Cases print as their names in test listings, not as bytes.
void PrintTo(const BrokenStory& c, std::ostream* out) {
  *out << c.name;
}

// The page numbers in the rows follow from the mini story: start and tokyo have pages 0 to 3, so
// page 4 of start is the first that does not exist, and page 1000 of tokyo is answered with "tokyo
// has 4 pages". Changing the number of pages in ministory::pages() means changing such rows as
// well.
const BrokenStory kBrokenStories[] = {
    // The schema, judged by how the game reads each value.
    {"missing key", [](Story& s) { s["start"][1].mutableDict().pop_back(); }, "", Severity::Error,
     "start.plist", 1, "lacks the key \"title_name\""},
    {"unknown key", [](Story& s) { setKey(s["start"][1], "colour", Value("red")); }, "",
     Severity::Error, "start.plist", 1, "unknown key \"colour\""},
    {"number as digits", [](Story& s) { setKey(s["tokyo"][1], "status", Value("1")); }, "",
     Severity::Warning, "tokyo.plist", 1, "store numbers as <integer>"},
    {"number as a fraction", [](Story& s) { setKey(s["tokyo"][0], "option_next_0", Value(1.5)); },
     "", Severity::Error, "tokyo.plist", 0, "reads as 1"},
    {"number as a word", [](Story& s) { setKey(s["tokyo"][0], "status", Value("zero")); }, "",
     Severity::Error, "tokyo.plist", 0, "reads as 0"},
    {"flag as <true/>", [](Story& s) { setKey(s["shibuya"][0], "use_title", Value(true)); }, "",
     Severity::Error, "shibuya.plist", 0, "<true/>, which reads as 0"},
    {"flag as 2", [](Story& s) { setKey(s["shibuya"][0], "use_title", Value(2)); }, "",
     Severity::Error, "shibuya.plist", 0, "only 1 marks a chapter entry"},
    {"text as a number", [](Story& s) { setKey(s["shibuya"][1], "place", Value(7)); }, "",
     Severity::Error, "shibuya.plist", 1, "must be a <string>"},
    {"text as an array",
     [](Story& s) { setKey(s["tokyo"][2], "text", Value(ValueArray{Value("往前。")})); }, "",
     Severity::Error, "tokyo.plist", 2, "\"text\" is an <array>, which reads as \"\""},
    {"place as a dict",
     [](Story& s) { setKey(s["shibuya"][1], "place", Value(engine::ValueDict{})); }, "",
     Severity::Error, "shibuya.plist", 1, "\"place\" is a <dict>"},
    {"number as an array",
     [](Story& s) { setKey(s["tokyo"][2], "option_next_1", Value(ValueArray{Value(1)})); }, "",
     Severity::Error, "tokyo.plist", 2, "\"option_next_1\" is an <array>"},
    {"status as an array", [](Story& s) { setKey(s["tokyo"][2], "status", Value(ValueArray{})); },
     "", Severity::Error, "tokyo.plist", 2, "\"status\" is an <array>"},
    {"page not a dict", [](Story& s) { s["shibuya"][1] = Value("page"); }, "", Severity::Error,
     "shibuya.plist", 1, "not a <dict> page"},
    // Targets.
    {"unknown situation", [](Story& s) { setKey(s["start"][0], "option_place_1", Value("mars")); },
     "", Severity::Error, "start.plist", 0, "option B names the unknown situation \"mars\""},
    {"page 99", [](Story& s) { setKey(s["start"][0], "option_next_0", Value(99)); }, "",
     Severity::Error, "start.plist", 0, "page 99"},
    {"page out of range", [](Story& s) { setKey(s["start"][0], "option_next_0", Value(4)); }, "",
     Severity::Error, "start.plist", 0, "start page 4, which does not exist"},
    {"negative page", [](Story& s) { setKey(s["start"][0], "option_next_1", Value(-1)); }, "",
     Severity::Error, "start.plist", 0, "does not exist"},
    {"page far past the file",
     [](Story& s) { setKey(s["tokyo"][2], "option_next_1", Value(1000)); }, "", Severity::Error,
     "tokyo.plist", 2, "option B names tokyo page 1000, which does not exist (tokyo has 4 pages)"},
    {"situation up out of the story",
     [](Story& s) { setKey(s["start"][0], "option_place_0", Value("../../etc/passwd")); }, "",
     Severity::Error, "start.plist", 0,
     "option A names the unknown situation \"../../etc/passwd\""},
    {"situation at an absolute path",
     [](Story& s) { setKey(s["start"][0], "option_place_1", Value("/etc/passwd")); }, "",
     Severity::Error, "start.plist", 0, "option B names the unknown situation \"/etc/passwd\""},
    {"entering past the arrival",
     [](Story& s) { setKey(s["start"][2], "option_next_0", Value(2)); }, "", Severity::Error,
     "start.plist", 2, "enters tachikawa at page 2"},
    {"back to the arrival", [](Story& s) { setKey(s["tokyo"][2], "option_next_1", Value(0)); }, "",
     Severity::Error, "tokyo.plist", 2, "stages the arrival in tokyo again"},
    {"option to itself", [](Story& s) { setKey(s["tokyo"][2], "option_next_1", Value(2)); }, "",
     Severity::Error, "tokyo.plist", 2, "back to the page itself"},
    {"empty label", [](Story& s) { setKey(s["tokyo"][2], "option_text_0", Value("")); }, "",
     Severity::Error, "tokyo.plist", 2, "option A has no label"},
    // Status rules and chapter entries.
    {"ending page with options", [](Story& s) { setKey(s["shinjuku"][3], "status", Value(0)); }, "",
     Severity::Error, "shinjuku.plist", 3, "hands over to the ending \"idol\""},
    {"ending page not a chapter", [](Story& s) { setKey(s["shinjuku"][3], "use_title", Value(0)); },
     "", Severity::Error, "shinjuku.plist", 3, "must be a chapter entry"},
    {"status 2 elsewhere", [](Story& s) { setKey(s["shinjuku"][1], "status", Value(2)); }, "",
     Severity::Error, "shinjuku.plist", 1, "every other page has status 0 or 1"},
    {"arrival not a chapter", [](Story& s) { setKey(s["yokohama"][0], "use_title", Value(0)); }, "",
     Severity::Error, "yokohama.plist", 0, "first chapter entry"},
    {"chapter without a name", [](Story& s) { setKey(s["yokohama"][0], "title_name", Value("")); },
     "", Severity::Error, "yokohama.plist", 0, "without a title_name"},
    {"too many chapters",
     [](Story& s) {
       // The arrival in yokohama is a chapter entry already, so eleven more make at least twelve,
       // above the eleven the table of contents shows. The finding is about the file's count and
       // so has page -1.
       for (int i = 0; i < 11; ++i)
         s["yokohama"].push_back(
             Value(ministory::page("再来。", 1, "yokohama", 0, "yokohama", 0, true)));
     },
     "", Severity::Error, "yokohama.plist", -1, "chapter entries; the table of contents shows 11"},
    {"unused third option", [](Story& s) { setKey(s["yokohama"][2], "option_next_2", Value(3)); },
     "", Severity::Warning, "yokohama.plist", 2, "third option"},
    // Page counts against the page routines.
    {"a page too many",
     [](Story& s) {
       // tokyo then has pages 0 to 4, while its routines in ministory::routines() cover 0 to 3.
       // The new page has status 1, a game over, which needs no routine of its own, so it is the
       // count that gives the finding.
       s["tokyo"].push_back(Value(ministory::page("多。", 1, "tokyo", 0, "tokyo", 0, false)));
     },
     "", Severity::Error, "tokyo.plist", -1, "has 5 pages; its page routines stage pages 0 to 3"},
    // Paths.
    {"ending out of reach", [](Story& s) { setKey(s["start"][2], "option_next_1", Value(1)); }, "",
     Severity::Error, "start.plist", 3, "the ending \"soccer\" cannot be won"},
    {"situation out of reach",
     [](Story& s) {
       // Option A of this page is the way from start into tachikawa. Both keys must change: with
       // the place alone it would name start page 0 and stage the arrival again, which is a
       // different finding.
       setKey(s["start"][2], "option_place_0", Value("start"));
       setKey(s["start"][2], "option_next_0", Value(1));
     },
     "", Severity::Error, "tachikawa.plist", -1, "no option of another situation leads into it"},
    {"prop never placed", [](Story&) {}, "props start 2: N 99 dog\n", Severity::Error,
     "start.plist", 2, "looks up dog (tag 99) but can be reached from start page 0 without it"},
    {"prop refreshed away", [](Story&) {}, "props tokyo 0: A 99 cat\nprops tokyo 2: R, N 99 cat\n",
     Severity::Error, "tokyo.plist", 2, "looks up cat"},
    {"any prop under a tag", [](Story&) {}, "props tokyo 2: N 100\n", Severity::Error,
     "tokyo.plist", 2, "looks up a prop (tag 100)"},
    // The package and the screen.
    {"place without a picture", [](Story& s) { setKey(s["tokyo"][2], "place", Value("bar")); }, "",
     Severity::Error, "tokyo.plist", 2, "play_bg_bar.png"},
    {"place that is a path", [](Story& s) { setKey(s["tokyo"][2], "place", Value("../home")); }, "",
     Severity::Error, "tokyo.plist", 2, "not a lower-case picture key"},
    {"place at an absolute path",
     [](Story& s) { setKey(s["tokyo"][2], "place", Value("/tmp/home")); }, "", Severity::Error,
     "tokyo.plist", 2, "not a lower-case picture key"},
    {"place in capitals", [](Story& s) { setKey(s["tokyo"][2], "place", Value("Home")); }, "",
     Severity::Error, "tokyo.plist", 2, "not a lower-case picture key"},
    {"text too long",
     [](Story& s) { setKey(s["tokyo"][2], "text", Value(std::string(18, '\n') + "太长了")); }, "",
     Severity::Error, "tokyo.plist", 2, "the page text needs"},
    {"label too long",
     [](Story& s) {
       // At size 12 the button's text area of 120 x 36 holds ten characters a line. These 31 take
       // four lines, which are higher than 36.
       setKey(s["tokyo"][2], "option_text_1",
              Value("这是一个非常非常非常长的选项文字绝对不会放进这个小小的按钮里面"));
     },
     "", Severity::Error, "tokyo.plist", 2, "option B label"},
    {"four lines over the text panel",
     [](Story& s) { setKey(s["tokyo"][2], "text", Value("一行。\n二行。\n三行。\n四行。")); }, "",
     Severity::Error, "tokyo.plist", 2, "runs 5 over the panel's top border"},
    {"a game over of four lines",
     [](Story& s) { setKey(s["tokyo"][1], "text", Value("一行。\n二行。\n三行。\n轰！")); }, "",
     Severity::Error, "tokyo.plist", 1, "over the panel's top border"},
    {"line wider than the text area",
     [](Story& s) {
       // A line of the panel is 300 wide and holds 21 characters of size 14 (21 x 14 = 294). This
       // one is longer and wraps into two lines, which still fit the panel's height, so it is a
       // warning and no error.
       setKey(s["tokyo"][2], "text", Value("平男走啊走啊走啊走啊走啊走啊走啊走啊走啊走到了车站。"));
     },
     "", Severity::Warning, "tokyo.plist", 2, "line 1 (\"平男走啊"},
    {"label of one character",
     [](Story& s) { setKey(s["tokyo"][2], "option_text_0", Value("走")); }, "", Severity::Warning,
     "tokyo.plist", 2, "option A label \"走\" is one character"},
    {"chapter title too long",
     [](Story& s) {
       // The count is of characters, not bytes: these 14 take 42 bytes in UTF-8.
       setKey(s["yokohama"][0], "title_name", Value("横滨的港口和摩天轮和红砖仓库"));
     },
     "", Severity::Warning, "yokohama.plist", 0, "is 14 characters"},
    {"ending page naming no page",
     [](Story& s) { setKey(s["shinjuku"][3], "option_place_1", Value("mars")); }, "",
     Severity::Warning, "shinjuku.plist", 3, "option B is never shown"},
    {"way home naming no page",
     [](Story& s) { setKey(s["sky_tree"][3], "option_next_0", Value(50)); }, "", Severity::Warning,
     "sky_tree.plist", 3, "option A is never shown (the page takes the hero home by itself)"},
    {"glyph the font lacks",
     [](Story& s) { setKey(s["tokyo"][2], "text", Value("\xF0\x9F\x98\x80")); }, "",
     Severity::Error, "tokyo.plist", 2, "U+1F600"},
};

// WithParamInterface adds the parameter to a fixture that already comes from ::testing::Test;
// TestWithParam would bring in a second Test base.
class BrokenStoryTest : public StorycheckTest, public ::testing::WithParamInterface<BrokenStory> {};

TEST_P(BrokenStoryTest, IsFoundOnItsPage) {
  const BrokenStory& broken = GetParam();
  Story story = ministory::pages();
  broken.breakIt(story);
  const Findings findings = check(story, broken.moreRules);
  // A failure prints the whole list of findings, so a reworded message can be seen beside the
  // words expected.
  EXPECT_TRUE(found(findings, broken.severity, broken.file, broken.page, broken.words))
      << "expected \"" << broken.words << "\" in\n"
      << all(findings);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenStoryTest, ::testing::ValuesIn(kBrokenStories),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // googletest takes only letters, digits and underscores in these
                             // names, so "flag as <true/>" becomes flag_as__true__. Two rows must
                             // not end up with the same name after this, because duplicates are
                             // refused. The cast is needed because isalnum() is undefined for most
                             // negative values, which a plain char may hold.
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST_F(StorycheckTest, APropPlacedOnEveryPathIsFound) {
  // The steps of a line run from left to right: on tokyo page 0, R clears the props and A then
  // puts a cat under tag 99, where N on page 2 finds it. With R before N on page 2, as in the row
  // "prop refreshed away", the cat is gone when it is looked up.
  const Findings findings =
      check(ministory::pages(), "props tokyo 0: R, A 99 cat\nprops tokyo 2: N 99 cat\n");
  EXPECT_EQ(findings.errorCount(), 0) << all(findings);
}

TEST_F(StorycheckTest, AMissingPictureCanBeOnlyAWarning) {
  Story story = ministory::pages();
  setKey(story["tokyo"][2], "place", Value("bar"));
  // The third argument is the severity checkPlaces() gives a missing picture. The row "place
  // without a picture" makes the same break with the default and expects an error.
  const Findings findings = check(story, "", Severity::Warning);
  EXPECT_EQ(findings.errorCount(), 0) << all(findings);
  EXPECT_TRUE(found(findings, Severity::Warning, "tokyo.plist", 2, "play_bg_bar.png"));
}

TEST_F(StorycheckTest, AMissingFileIsAFindingAndPathsWaitForIt) {
  Story story = ministory::pages();
  // The folder is new for this case, so a situation left out of the map has no file on disk. The
  // story is then not complete(), and check() skips checkPaths().
  story.erase("asakusa");
  const Findings findings = check(story);
  EXPECT_TRUE(found(findings, Severity::Error, "asakusa.plist", -1, "missing")) << all(findings);
  // sky_tree is entered only from asakusa; without the file nothing is claimed about it.
  EXPECT_FALSE(found(findings, Severity::Error, "sky_tree.plist", -1, "leads into it"));
}

TEST_F(StorycheckTest, AFileThatIsNoListOfPagesIsAFinding) {
  // A whole good story is written first and two of its files are then replaced. check() would
  // write the pages again over both, so loadStory() is called directly.
  ministory::write(folder / "story", ministory::pages());
  // This file is a valid property list and fails on the kind of its root; yokohama.plist below
  // breaks off in the middle and fails to parse.
  std::ofstream(folder / "story" / "tokyo.plist")
      << engine::toXmlPropertyList(Value(engine::ValueDict{{"text", Value("x")}}));
  std::ofstream(folder / "story" / "yokohama.plist") << "<plist><array><string>";
  Findings findings;
  const storycheck::Story story = storycheck::loadStory((folder / "story").string(), findings);
  EXPECT_TRUE(found(findings, Severity::Error, "tokyo.plist", -1, "root must be an array"));
  EXPECT_TRUE(
      found(findings, Severity::Error, "yokohama.plist", -1, "not a readable property list"));
  // Files that cannot be used make the story incomplete, the state in which check() leaves out
  // checkPaths(), and such a file counts as having no pages.
  EXPECT_FALSE(story.complete());
  EXPECT_EQ(story.pageCount("tokyo"), 0);
}

TEST_F(StorycheckTest, ScriptsNotLandedLeaveThePageCountUnchecked) {
  storycheck::RoutinePages routines = ministory::routines();
  // With the arrival's routine alone, the page count is not compared and gets a warning instead.
  // The extra page added below is an error in the row "a page too many", where all four routines
  // are listed.
  routines["tokyo"] = {0};
  Story story = ministory::pages();
  story["tokyo"].push_back(Value(ministory::page("多。", 1, "tokyo", 0, "tokyo", 0, false)));
  const Findings findings = check(story, "", Severity::Error, routines);
  EXPECT_TRUE(found(findings, Severity::Warning, "tokyo.plist", -1, "not checked"))
      << all(findings);
  EXPECT_FALSE(found(findings, Severity::Error, "tokyo.plist", -1, "has 5 pages"));
  // An ending page cannot go on without its routine, once the routines are there.
  routines = ministory::routines();
  routines["shibuya"] = {0, 1, 2};
  const Findings withoutRoutine = check(ministory::pages(), "", Severity::Error, routines);
  EXPECT_TRUE(found(withoutRoutine, Severity::Error, "shibuya.plist", 3, "needs a page routine"))
      << all(withoutRoutine);
}

// A page that shows no options must have a routine to go on; without one the play scene
// leaves only the close button. This holds however many of the situation's routines exist.
TEST_F(StorycheckTest, APageWithoutOptionsAndWithoutARoutineIsFound) {
  struct Row {
    const char* what;
    std::string situation;
    int page;
    int status;  // written to the page; 2 is what an ending page has already
    // nullopt takes the situation out of the table, which is not the same as an empty set of
    // pages.
    std::optional<std::set<int>> routines;  // of the situation; none: not in the table at all
    bool found;
  };
  // Status 1 is a game over and needs no routine, hence the last row. Statuses 3 and -1 show no
  // options, and they are tried on tokyo page 2 with that page's routine left out of the set.
  const std::vector<Row> rows = {
      {"an ending page, the others' routines there", "shibuya", 3, 2, std::set<int>{0, 1, 2}, true},
      {"an ending page, only the arrival's routine there", "shibuya", 3, 2, std::set<int>{0}, true},
      {"an ending page, no routines at all", "shibuya", 3, 2, std::nullopt, true},
      {"status 3 on an ordinary page", "tokyo", 2, 3, std::set<int>{0, 1, 3}, true},
      {"status -1 on an ordinary page", "tokyo", 2, -1, std::set<int>{0, 1, 3}, true},
      {"an ending page with its routine", "shibuya", 3, 2, std::set<int>{0, 1, 2, 3}, false},
      {"a game over without a routine", "tokyo", 1, 1, std::set<int>{0, 2, 3}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Story story = ministory::pages();
    setKey(story[row.situation][static_cast<size_t>(row.page)], "status", Value(row.status));
    storycheck::RoutinePages routines = ministory::routines();
    if (row.routines) {
      routines[row.situation] = *row.routines;
    } else {
      routines.erase(row.situation);
    }
    const Findings findings = check(story, "", Severity::Error, routines);
    // The number is part of the words looked for: status 3 on tokyo page 2 must give "status 3
    // needs a page routine". The comparison with row.found works both ways, so a finding on a page
    // that needs no routine fails the case too.
    EXPECT_EQ(found(findings, Severity::Error, row.situation + ".plist", row.page,
                    "status " + std::to_string(row.status) + " needs a page routine"),
              row.found)
        << all(findings);
  }
}

}  // namespace
