// Reading story pages: the value rules, the opening page, out-of-range and missing pages, and
// the content faults the reader reports (names that would reach outside the package, values
// without text).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/files/FileUtils.h"
#include "engine/platform/files/PropertyList.h"
#include "story/QuizData.h"

namespace {

using engine::Value;
using engine::ValueArray;
using engine::ValueDict;
namespace fs = std::filesystem;

// Status, the first option's target and the title flag come in as Value rather than int or bool,
// so a test can store them in the wrong type, such as the string "1" or the real 3.0. The entries
// are an ordered list and SetUp erases "place" by its position, 11, so a key added or moved ahead
// of it must be matched there.
ValueDict page(const std::string& text, Value status, Value next0, Value useTitle) {
  return ValueDict{{"text", Value(text)},
                   {"status", std::move(status)},
                   {"option_text_0", Value("走")},
                   {"option_place_0", Value("shibuya")},
                   {"option_next_0", std::move(next0)},
                   {"option_text_1", Value("停")},
                   {"option_place_1", Value("start")},
                   {"option_next_1", Value(2)},
                   {"option_text_2", Value("")},
                   {"option_place_2", Value("")},
                   {"option_next_2", Value(0)},
                   {"place", Value("home")},
                   {"use_title", std::move(useTitle)},
                   {"title_name", Value("第一页")}};
}

class QuizDataTest : public ::testing::Test {
 protected:
  // Leaves shibuya.plist with five pages, numbered 0 to 4, as the one story file in the search
  // path. The process id in the folder name keeps test processes that run side by side out of each
  // other's files.
  void SetUp() override {
    engine::setLogLevel(engine::LogLevel::Error);
    folder = fs::temp_directory_path() / ("pathfork-story-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    engine::FileUtils::getInstance()->setSearchPaths({folder.string()});
    ValueArray pages = {
        Value(page("醒来了。\n头很重。", Value(0), Value(1), Value(1))),
        Value(page("status as text", Value("1"), Value(3.0), Value("1"))),
        Value(page("odd values", Value(" -2x"), Value("abc"), Value(true))),
        Value(page("flag two", Value(2), Value(4), Value("2"))),
    };
    // Page 4 lacks the "place" key altogether, which is a different case from a place that is
    // present but empty.
    ValueDict missing = page("no place", Value(0), Value(0), Value(0));
    missing.erase(missing.begin() + 11);  // "place"
    pages.push_back(Value(missing));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test can read it.
    std::ofstream(folder / "shibuya.plist") << engine::toXmlPropertyList(Value(pages));
    engine::Trace::setSink(&trace);
  }
  // The sink is unhooked first because Trace holds a pointer to a member of this fixture, which is
  // about to be destroyed. Pages from create() are not deleted by the tests; the pool is drained
  // here, so such a pointer must not be kept beyond the test body.
  void TearDown() override {
    engine::Trace::setSink(nullptr);
    engine::AutoreleasePool::instance().drain();
    engine::FileUtils::destroyInstance();
    fs::remove_all(folder);
  }
  // The message of every warning the trace has seen since it was last cleared.
  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (const auto& e : trace.ofKind("warn"))
      out.push_back(e.fields["msg"].asString());
    return out;
  }
  // Opening the stream truncates the file, so a loop can reuse one situation name and leave just
  // the latest entry as page 0. Cases written this way pass only if the reader goes back to the
  // file for each create().
  void writePage(const std::string& situation, const ValueDict& entry) {
    std::ofstream(folder / (situation + ".plist"))
        << engine::toXmlPropertyList(Value(ValueArray{Value(entry)}));
  }

  fs::path folder;
  engine::RecordingTraceSink trace;
};

// Plain substring search, in any order: "page 5" would also be found in "page 50". An empty word
// list counts as a match.
bool mentions(const std::string& text, const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (text.find(word) == std::string::npos) return false;
  }
  return true;
}

// 99 lies well past the five pages of the file, yet it reads element 0 and is not treated as out
// of range. The number asked for stays in the record, which is how the opening differs from page 0
// with the same text.
TEST_F(QuizDataTest, OpeningPageReadsElementZeroButKeepsItsNumber) {
  QuizData* opening = QuizData::create("shibuya", 99);
  QuizData* first = QuizData::create("shibuya", 0);
  EXPECT_EQ(opening->page, 99);
  EXPECT_EQ(first->page, 0);
  EXPECT_EQ(opening->text, "醒来了。\n头很重。");
  EXPECT_EQ(opening->text, first->text);
  EXPECT_EQ(opening->optionPlace[0], "shibuya");
  EXPECT_EQ(opening->optionNext[1], 2);
  EXPECT_EQ(opening->place, "home");
  EXPECT_TRUE(opening->useTitle);
  EXPECT_EQ(opening->titleName, "第一页");
  EXPECT_EQ(opening->situation, "shibuya");
}

TEST_F(QuizDataTest, AllPagesAtOnceReadAsEachOnItsOwn) {
  const auto all = QuizData::createAll("shibuya");
  // Fatal on a mismatch, since the loop below indexes up to all[4].
  ASSERT_EQ(all.size(), 5u);
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    const QuizData* alone = QuizData::create("shibuya", n);
    EXPECT_EQ(all[n]->page, n);
    EXPECT_EQ(all[n]->situation, "shibuya");
    EXPECT_EQ(all[n]->text, alone->text);
    EXPECT_EQ(all[n]->status, alone->status);
    EXPECT_EQ(all[n]->optionText[1], alone->optionText[1]);
    EXPECT_EQ(all[n]->optionNext[0], alone->optionNext[0]);
    EXPECT_EQ(all[n]->useTitle, alone->useTitle);
    EXPECT_EQ(all[n]->found(), alone->found());
  }
  // Two different reasons for an empty list: tokyo is a known situation with no file here, while
  // "../shibuya" would name a file by path and is no situation name.
  EXPECT_TRUE(QuizData::createAll("tokyo").empty());
  EXPECT_TRUE(QuizData::createAll("../shibuya").empty());
}

// Each value is turned into text first, and numbers and flags are then taken from that text. The
// real 3.0 becomes "3.0000000", whose leading integer is 3; a flag holds only when the text is
// exactly "1".
TEST_F(QuizDataTest, ValuesReadAsTextThenLeadingIntegerThenFlag) {
  QuizData* strings = QuizData::create("shibuya", 1);
  EXPECT_EQ(strings->status, 1);
  EXPECT_EQ(strings->optionNext[0], 3) << "the real 3.0";
  EXPECT_TRUE(strings->useTitle) << "\"1\"";

  // " -2x" skips the space, takes the sign and the digit and stops at the x, giving -2. "abc" has
  // no leading digits and gives 0.
  QuizData* odd = QuizData::create("shibuya", 2);
  EXPECT_EQ(odd->status, -2);
  EXPECT_EQ(odd->optionNext[0], 0);
  EXPECT_FALSE(odd->useTitle) << "a boolean true reads as \"true\", which is not 1";
  EXPECT_FALSE(QuizData::create("shibuya", 3)->useTitle) << "\"2\"";

  EXPECT_EQ(QuizData::valueAsText(Value(3.0)), "3.0000000");
  EXPECT_EQ(QuizData::valueAsText(Value(int64_t{-7})), "-7");
  EXPECT_EQ(QuizData::leadingInteger("  +12 apples"), 12);
  // A number too large for int is clamped to the largest int instead of wrapping round.
  EXPECT_EQ(QuizData::leadingInteger("99999999999"), 2147483647);
}

// A caller gets an object even when there is no page, so it may read the fields without a null
// check; found() is what tells an absent page from a blank one. Page 5 is the first number past
// the end of the file.
TEST_F(QuizDataTest, PagesThatDoNotExistComeBackEmpty) {
  for (const auto& [situation, number] : std::vector<std::pair<std::string, int>>{
           {"shibuya", 5}, {"shibuya", 1000}, {"shibuya", -1}, {"tokyo", 0}}) {
    QuizData* empty = QuizData::create(situation, number);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text, "") << situation << " " << number;
    EXPECT_EQ(empty->status, 0);
    EXPECT_EQ(empty->optionPlace[0], "");
    EXPECT_EQ(empty->optionNext[0], 0);
    EXPECT_FALSE(empty->useTitle);
    EXPECT_FALSE(empty->found());
  }
  // Page 4 has no place and still counts as found: the flag speaks of the page's existence, not of
  // its completeness.
  EXPECT_TRUE(QuizData::create("shibuya", 4)->found());
}

TEST_F(QuizDataTest, APageOutsideItsFileIsOneWarningNamingFileAndPage) {
  struct Case {
    std::string situation;
    int page;
    std::vector<std::string> words;  // in the one warning
  };
  const std::vector<Case> cases = {
      {"shibuya", 1000, {"shibuya.plist", "page 1000", "has 5"}},
      {"shibuya", -1, {"shibuya.plist", "page -1"}},
      {"shibuya", 5, {"shibuya.plist", "page 5"}},
      {"tokyo", 0, {"missing file", "tokyo.plist"}},  // the engine's own word, and no second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation + " " + std::to_string(c.page));
    // Drops what earlier cases recorded, so the count of one below belongs to this case alone.
    trace.events.clear();
    QuizData::create(c.situation, c.page);
    const auto said = warnings();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(mentions(said[0], c.words)) << said[0];
  }
}

// A situation name becomes a file name: only the catalogue's are looked up, even when a file
// of that name lies in the story folder.
TEST_F(QuizDataTest, ASituationOutsideTheCatalogueIsNeverRead) {
  // The file really exists and parses, so a page that is not found shows that the name was
  // refused, not that the file was absent.
  std::ofstream(folder / "testland.plist") << "<plist><array><dict/></array></plist>";
  // Without this folder "sub/../testland" would not resolve on disk, and the case would pass for
  // the wrong reason.
  fs::create_directories(folder / "sub");
  std::ofstream(folder / "sub" / "start.plist") << "<plist><array><dict/></array></plist>";
  // No extension here, because the reader adds ".plist" itself and the path would then hit the
  // real file.
  const std::string absolute = (folder / "testland").string();
  for (const std::string& name :
       {std::string("testland"), absolute, std::string("sub/../testland"), std::string("sub/start"),
        std::string("../../etc/passwd"), std::string("Start"), std::string("")}) {
    SCOPED_TRACE(name);
    trace.events.clear();
    QuizData* page = QuizData::create(name, 0);
    EXPECT_FALSE(page->found());
    EXPECT_EQ(page->situation, name);
    // Called before the warnings are collected, so the single warning expected below also shows
    // that counting pages stays silent for a refused name.
    EXPECT_EQ(QuizData::pageCount(name), 0);
    const auto said = warnings();
    ASSERT_EQ(said.size(), 1u) << "one for the page, none for the count";
    EXPECT_TRUE(mentions(said[0], {"\"" + name + "\"", "no situation"})) << said[0];
    // An empty "missing" list means the name was turned away before a file lookup could report a
    // missing file.
    EXPECT_TRUE(trace.ofKind("missing").empty());
  }
  EXPECT_EQ(QuizData::pageCount("shibuya"), 5);
  EXPECT_EQ(QuizData::pageCount("tokyo"), 0);
}

// An array or dictionary in place of a plain value costs only its own field: that field reads as
// empty or 0, and the page still counts as found.
TEST_F(QuizDataTest, AValueWithoutTextIsOneWarningNamingFilePageAndKey) {
  using Field = std::function<std::string(const QuizData&)>;
  struct Case {
    const char* key;
    Value value;
    const char* kind;
    Field field;  // the field the key fills, as text; it reads as empty (or 0)
    std::string empty;
  };
  const Case cases[] = {
      {"text", Value(ValueArray{Value("醒来了。")}), "an array",
       [](const QuizData& q) { return q.text; }, ""},
      {"option_text_1", Value(ValueDict{{"label", Value("停")}}), "a dictionary",
       [](const QuizData& q) { return q.optionText[1]; }, ""},
      {"status", Value(ValueArray{Value(1)}), "an array",
       [](const QuizData& q) { return std::to_string(q.status); }, "0"},
      {"option_next_0", Value(ValueArray{}), "an array",
       [](const QuizData& q) { return std::to_string(q.optionNext[0]); }, "0"},
      {"place", Value(ValueArray{Value("home")}), "an array",
       [](const QuizData& q) { return q.placePicture(); }, ""},
      {"title_name", Value(ValueDict{}), "a dictionary",
       [](const QuizData& q) { return q.titleName; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The starting values are non-empty or non-zero, status 1 and next 3 for instance, so an empty
    // or 0 result must come from the faulty value and not from what the entry held before.
    ValueDict entry = page("text", Value(1), Value(3), Value(1));
    // A key that is not in the entry would change nothing here, and the case would then fail on
    // its warning count; a new case must use a key that page() writes.
    for (auto& [key, value] : entry) {
      if (key == c.key) value = c.value;
    }
    writePage("tokyo", entry);
    trace.events.clear();
    QuizData* read = QuizData::create("tokyo", 0);
    const auto said = warnings();
    // For "place" this also rules out a second warning about the empty text that the array leaves
    // behind.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(
        mentions(said[0], {"tokyo.plist", "page 0", std::string("\"") + c.key + "\"", c.kind}))
        << said[0];
    EXPECT_TRUE(read->found());
    EXPECT_EQ(c.field(*read), c.empty);
  }
}

// The place becomes the scene picture's name; anything but a plain key gets no picture.
TEST_F(QuizDataTest, APlaceThatIsNoPlaceKeyHasNoPictureAndIsOneWarning) {
  struct Case {
    std::string place;
    std::string picture;
  };
  const std::vector<Case> cases = {
      {"home", "play_bg_home.png"},
      {"sky_tree_2", "play_bg_sky_tree_2.png"},
      {"../home", ""},
      {"../../../etc/passwd", ""},
      {"home/../../x", ""},
      {"/tmp/x", ""},
      {"Home", ""},
      {"home.png", ""},
      {"home ", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    ValueDict entry = page("text", Value(0), Value(0), Value(0));
    for (auto& [key, value] : entry) {
      if (key == "place") value = Value(c.place);
    }
    writePage("asakusa", entry);
    trace.events.clear();
    QuizData* read = QuizData::create("asakusa", 0);
    EXPECT_EQ(read->place, c.place) << "the record keeps what the file says";
    EXPECT_EQ(read->placePicture(), c.picture);
    EXPECT_EQ(QuizData::isPlaceKey(c.place), !c.picture.empty());
    // Collected after placePicture() and isPlaceKey() have run, so asking for the picture or
    // checking the key must not add a warning to the one from reading the page.
    const auto said = warnings();
    ASSERT_EQ(said.size(), c.picture.empty() ? 1u : 0u);
    if (!said.empty()) {
      EXPECT_TRUE(
          mentions(said[0], {"asakusa.plist", "page 0", "\"place\"", "\"" + c.place + "\""}))
          << said[0];
    }
  }
}

// "title_name" comes after the erased "place" in the entry, so reading it correctly shows that the
// gap does not shift or stop the keys behind it.
TEST_F(QuizDataTest, MissingKeyReadsAsEmptyAndTheRestStillReads) {
  QuizData* page = QuizData::create("shibuya", 4);
  EXPECT_EQ(page->place, "");
  EXPECT_EQ(page->text, "no place");
  EXPECT_EQ(page->titleName, "第一页");
}

}  // namespace
