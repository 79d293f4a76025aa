// The walker's reading of a trace, on made-up traces of a two-choice run through the tiny
// story: what passes, and each way a run can go wrong.

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

#include "engine/base/Log.h"
#include "engine/platform/files/FileUtils.h"
#include "tests/story/MiniStory.h"
#include "tests/story/WalkVerdict.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Takes fields by value, so the caller's braces build a fresh object. "t" and "ev" are written
// last and would replace entries of the same name in fields.
json event(double t, const std::string& kind, json fields) {
  fields["t"] = t;
  fields["ev"] = kind;
  return fields;
}

json page(double t, int number) {
  return event(t, "page", {{"situation", "tokyo"}, {"page", number}});
}

// tokyo page 0 -> option B -> page 2 -> option B -> page 3, which hands over to ending 6
// (bodybuilder): in the tiny story, situation n's page 3 hands over to ending n.
std::vector<json> cleanTrace() {
  // The order is part of the contract: the spoilt cases address these events by index. Index 5 is
  // the page 2 event and 6 its quiz, 7 is the page 3 event and 8 its quiz, and 9 is the ending. An
  // event added before these shifts what the cases change.
  return {
      event(0.0, "missing", {{"file", "play_bg_home.png"}}),
      event(0.0, "warn", {{"tag", "TextureCache"}, {"msg", "missing picture: play_bg_home.png"}}),
      event(0.02, "warn", {{"tag", "http"}, {"msg", "GET ... failed"}}),
      page(0.02, 99),
      event(4.0, "quiz",
            {{"situation", "tokyo"},
             {"page", 99},
             {"status", 0},
             {"text", "平男到了。"},
             {"options", {"向前走", "回头"}}}),
      page(4.2, 2),
      event(5.0, "quiz",
            {{"situation", "tokyo"},
             {"page", 2},
             {"status", 0},
             {"text", "往前还是留下？"},
             {"options", {"向前走", "回头"}}}),
      page(5.2, 3),
      event(5.4, "quiz",
            {{"situation", "tokyo"},
             {"page", 3},
             {"status", 2},
             {"text", "结局。"},
             {"options", {"向前走", "回头"}}}),
      event(7.0, "ending", {{"ending", 6}}),
  };
}

class WalkVerdictTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::setLogLevel(engine::LogLevel::Error);
    // The process id keeps test processes running side by side out of one another's folder.
    const fs::path folder =
        fs::path(STORY_TEST_TEMP_DIR) / ("walk-verdict-" + std::to_string(::getpid()));
    ministory::write(folder, ministory::pages());
    storycheck::Findings findings;
    // Loading has to come before remove_all below; from then on the tests work from the Story
    // object, not from files.
    story = new storycheck::Story(storycheck::loadStory(folder.string(), findings));
    engine::FileUtils::destroyInstance();
    fs::remove_all(folder);
    rules = new storycheck::StoryRules();
    std::string error;
    storycheck::parseStoryRules(ministory::rulesText(), "rules", *rules, error);
  }
  // SpoiltRunTest inherits these functions and statics. googletest runs set-up and tear-down once
  // per suite, one suite after the other, so the pointers are filled again after this delete.
  static void TearDownTestSuite() {
    delete story;
    delete rules;
  }

  walker::RunVerdict judge(const std::vector<json>& events) const {
    walker::MadeAssets made;
    made.files = {"chara_0.png", "click.ogg"};
    // Each step gives the page it starts on, the index of the option taken and the page it should
    // reach: option 1 on page 0 leads to page 2, option 1 there to page 3. play_bg_home.png is not
    // among the made files above, so its absence is expected in notYetMade instead of failures.
    const walker::WalkRun run{"tokyo",
                              {{{"tokyo", 0}, 1, {"tokyo", 2}}, {{"tokyo", 2}, 1, {"tokyo", 3}}}};
    return walker::judgeRun(run, *story, *rules, events, made, 10.0);
  }

  static storycheck::Story* story;
  static storycheck::StoryRules* rules;
};

storycheck::Story* WalkVerdictTest::story = nullptr;
storycheck::StoryRules* WalkVerdictTest::rules = nullptr;

TEST_F(WalkVerdictTest, ACleanRunWalksEveryStep) {
  const walker::RunVerdict verdict = judge(cleanTrace());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(verdict.failures.empty()) << verdict.failures.front();
  EXPECT_EQ(verdict.walked, (std::vector<bool>{true, true}));
  EXPECT_EQ(verdict.endings, std::set<int>{6});
  EXPECT_EQ(verdict.notYetMade, std::set<std::string>{"play_bg_home.png"});
}

// One way to spoil the clean trace: spoil edits it in place, walked is the expected result per
// step, and words must occur in the one failure reported.
struct SpoiltRun {
  const char* name;
  std::function<void(std::vector<json>&)> spoil;
  std::vector<bool> walked;
  const char* words;
};

// Cases print as their names in test listings, not as bytes.
void PrintTo(const SpoiltRun& c, std::ostream* out) {
  *out << c.name;
}

// A warning or missing file fails just the step it falls in, so {false, true} still credits the
// second. A wrong page, late text or wrong options in the first step leave both unwalked. The late
// text at 14.1 comes 10.1 seconds after the quiz at 4.0 but 9.9 after the page event at 4.2, so
// the limit of 10 cannot be counted from that page event.
const SpoiltRun kSpoiltRuns[] = {
    {"a missing prop",
     [](std::vector<json>& e) {
       e.insert(
           e.begin() + 6,
           event(4.5, "warn", {{"tag", "PlayScene"}, {"msg", "tokyo page 2 expects the cat"}}));
     },
     {false, true},
     "warning [PlayScene] tokyo page 2 expects the cat"},
    {"a made picture missing",
     [](std::vector<json>& e) {
       // Index 8 lies between the page 3 event and its quiz, so the second step takes the blame.
       e.insert(e.begin() + 8, event(5.3, "missing", {{"file", "chara_0.png"}}));
     },
     {true, false},
     "the package lacks chara_0.png"},
    {"a made sound missing",
     [](std::vector<json>& e) {
       e.insert(e.begin() + 6,
                event(4.5, "warn", {{"tag", "audio"}, {"msg", "missing sound 'click.ogg'"}}));
     },
     {false, true},
     "warning [audio]"},
    {"a story file missing",
     [](std::vector<json>& e) {
       e.insert(e.begin() + 6, event(4.5, "missing", {{"file", "tokyo.plist"}}));
     },
     {false, true},
     "the story file tokyo.plist is missing"},
    {"the wrong page",
     [](std::vector<json>& e) { e[5] = page(4.2, 1); },
     {false, false},
     "the choice led to"},
    {"text too late",
     [](std::vector<json>& e) { e[6]["t"] = 14.1; },
     {false, false},
     "more than 10"},
    {"other options",
     [](std::vector<json>& e) {
       // The same two texts in swapped order: order counts, not just content.
       e[6]["options"] = {"回头", "向前走"};
     },
     {false, false},
     "the options on screen are not the page's"},
    {"no ending",
     [](std::vector<json>& e) { e.pop_back(); },
     {true, false},
     "the ending \"bodybuilder\" never began"},
    {"a warning after the last page",
     [](std::vector<json>& e) {
       // Comes after the ending at 7.0, so both steps stay walked and yet the run has a failure.
       e.push_back(event(8.0, "warn", {{"tag", "Node"}, {"msg", "addChild: the child is null"}}));
     },
     {true, true},
     "after tokyo page 3: warning [Node]"},
};

class SpoiltRunTest : public WalkVerdictTest, public ::testing::WithParamInterface<SpoiltRun> {};

TEST_P(SpoiltRunTest, FailsTheStepItHappensIn) {
  std::vector<json> events = cleanTrace();
  GetParam().spoil(events);
  const walker::RunVerdict verdict = judge(events);
  EXPECT_EQ(verdict.walked, GetParam().walked);
  // Exactly one failure: a single fault must not set off follow-on reports. ASSERT also guards the
  // index below.
  ASSERT_EQ(verdict.failures.size(), 1u);
  EXPECT_NE(verdict.failures[0].find(GetParam().words), std::string::npos) << verdict.failures[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoiltRunTest, ::testing::ValuesIn(kSpoiltRuns),
                         [](const auto& info) {
                           // Test names may not hold spaces, so "a missing prop" becomes
                           // "a_missing_prop".
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
