// Reading story pages: the value rules, the opening page, out-of-range and missing pages.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AutoreleasePool.h"
#include "engine/platform/Log.h"
#include "engine/platform/files/FileUtils.h"
#include "engine/platform/files/PropertyList.h"
#include "story/QuizData.h"

namespace {

using engine::Value;
using engine::ValueArray;
using engine::ValueDict;
namespace fs = std::filesystem;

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
    ValueDict missing = page("no place", Value(0), Value(0), Value(0));
    missing.erase(missing.begin() + 11);  // "place"
    pages.push_back(Value(missing));
    std::ofstream(folder / "testland.plist") << engine::toXmlPropertyList(Value(pages));
  }
  void TearDown() override {
    engine::AutoreleasePool::instance().drain();
    engine::FileUtils::destroyInstance();
    fs::remove_all(folder);
  }
  fs::path folder;
};

TEST_F(QuizDataTest, OpeningPageReadsElementZeroButKeepsItsNumber) {
  QuizData* opening = QuizData::create("testland", 99);
  QuizData* first = QuizData::create("testland", 0);
  EXPECT_EQ(opening->page, 99);
  EXPECT_EQ(first->page, 0);
  EXPECT_EQ(opening->text, "醒来了。\n头很重。");
  EXPECT_EQ(opening->text, first->text);
  EXPECT_EQ(opening->optionPlace[0], "shibuya");
  EXPECT_EQ(opening->optionNext[1], 2);
  EXPECT_EQ(opening->place, "home");
  EXPECT_TRUE(opening->useTitle);
  EXPECT_EQ(opening->titleName, "第一页");
  EXPECT_EQ(opening->situation, "testland");
}

TEST_F(QuizDataTest, ValuesReadAsTextThenLeadingIntegerThenFlag) {
  QuizData* strings = QuizData::create("testland", 1);
  EXPECT_EQ(strings->status, 1);
  EXPECT_EQ(strings->optionNext[0], 3) << "the real 3.0";
  EXPECT_TRUE(strings->useTitle) << "\"1\"";

  QuizData* odd = QuizData::create("testland", 2);
  EXPECT_EQ(odd->status, -2);
  EXPECT_EQ(odd->optionNext[0], 0);
  EXPECT_FALSE(odd->useTitle) << "a boolean true reads as \"true\", which is not 1";
  EXPECT_FALSE(QuizData::create("testland", 3)->useTitle) << "\"2\"";

  EXPECT_EQ(QuizData::valueAsText(Value(3.0)), "3.0000000");
  EXPECT_EQ(QuizData::valueAsText(Value(int64_t{-7})), "-7");
  EXPECT_EQ(QuizData::leadingInteger("  +12 apples"), 12);
  EXPECT_EQ(QuizData::leadingInteger("99999999999"), 2147483647);
}

TEST_F(QuizDataTest, PagesThatDoNotExistComeBackEmpty) {
  for (const auto& [situation, number] : std::vector<std::pair<std::string, int>>{
           {"testland", 5}, {"testland", 6}, {"testland", -1}, {"nowhere", 0}}) {
    QuizData* empty = QuizData::create(situation, number);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text, "") << situation << " " << number;
    EXPECT_EQ(empty->status, 0);
    EXPECT_EQ(empty->optionPlace[0], "");
    EXPECT_EQ(empty->optionNext[0], 0);
    EXPECT_FALSE(empty->useTitle);
  }
}

TEST_F(QuizDataTest, MissingKeyReadsAsEmptyAndTheRestStillReads) {
  QuizData* page = QuizData::create("testland", 4);
  EXPECT_EQ(page->place, "");
  EXPECT_EQ(page->text, "no place");
  EXPECT_EQ(page->titleName, "第一页");
}

}  // namespace
