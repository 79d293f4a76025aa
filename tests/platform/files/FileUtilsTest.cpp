#include "engine/platform/files/FileUtils.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "engine/platform/files/PropertyList.h"
#include "gtest/gtest.h"

namespace {

using engine::FileUtils;
using engine::Value;
using engine::ValueArray;
using engine::ValueDict;
using files_test::ScratchFolder;
using files_test::TraceRecorder;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { FileUtils::destroyInstance(); }
  void TearDown() override { FileUtils::destroyInstance(); }

  FileUtils& files() { return *FileUtils::getInstance(); }

  ScratchFolder scratch_;
};

TEST_F(FileUtilsTest, FirstSearchFolderThatHasTheFileWins) {
  const std::string base = scratch_.path();
  scratch_.write("mod/title.png", "mod");
  scratch_.write("base/title.png", "base");
  scratch_.write("base/only-in-base.png", "base");
  files().setSearchPaths({base + "/mod", base + "/base"});

  EXPECT_EQ(files().fullPathForFilename("title.png"), base + "/mod/title.png");
  EXPECT_EQ(files().fullPathForFilename("only-in-base.png"), base + "/base/only-in-base.png");

  scratch_.write("patch/only-in-base.png", "patch");
  files().addSearchPath(base + "/patch", /*front=*/true);
  EXPECT_EQ(files().fullPathForFilename("only-in-base.png"), base + "/patch/only-in-base.png");
  files().addSearchPath(base + "/patch");
  EXPECT_EQ(files().fullPathForFilename("only-in-base.png"), base + "/base/only-in-base.png");
}

TEST_F(FileUtilsTest, SearchPathsAreFoldersWithoutRepeats) {
  files().setSearchPaths({"res", "res/", "fonts/", ""});
  EXPECT_EQ(files().searchPaths(), (std::vector<std::string>{"res/", "fonts/", ""}));

  files().addSearchPath("fonts", /*front=*/true);
  EXPECT_EQ(files().searchPaths(), (std::vector<std::string>{"fonts/", "res/", ""}));
  files().addSearchPath("res/");
  EXPECT_EQ(files().searchPaths(), (std::vector<std::string>{"fonts/", "", "res/"}));
}

TEST_F(FileUtilsTest, ResolvesAbsoluteRelativeAndSearchedNames) {
  const std::string absolute = scratch_.write("story/page.plist", "x");
  scratch_.makeFolder("res/pictures");
  scratch_.write("res/pictures/door.png", "png");
  const std::string relativeFromHere =
      std::filesystem::relative(absolute, std::filesystem::current_path()).string();
  files().setSearchPaths({scratch_.path() + "/res"});

  struct Case {
    std::string name;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {absolute, absolute},
      {scratch_.path() + "/story/missing.plist", ""},
      {relativeFromHere, relativeFromHere},
      {"pictures/door.png", scratch_.path() + "/res/pictures/door.png"},
      {"pictures", ""},  // a folder is not a file
      {"nowhere.png", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files().fullPathForFilename(c.name), c.expected) << "name: " << c.name;
    EXPECT_EQ(files().isFileExist(c.name), !c.expected.empty()) << "name: " << c.name;
  }
}

TEST_F(FileUtilsTest, ReadsFilesByteForByte) {
  const std::string bytes(
      "\x00\xff\r\n\x1a"
      "醒来・家",
      5 + 12);
  scratch_.write("blob.bin", bytes);
  scratch_.write("empty.txt", "");
  files().setSearchPaths({scratch_.path()});

  std::string read = "stale";
  ASSERT_TRUE(files().readFile("blob.bin", read));
  EXPECT_EQ(read, bytes);
  ASSERT_TRUE(files().readFile("empty.txt", read));
  EXPECT_EQ(read, "");
}

TEST_F(FileUtilsTest, MissingFileIsOneWarningAndATraceEvent) {
  TraceRecorder trace;
  std::string read = "stale";
  EXPECT_FALSE(files().readFile("story/missing-page.plist", read));
  EXPECT_EQ(read, "");
  EXPECT_EQ(trace.warnings(), 1u);
  const auto missing = trace.ofKind("missing");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].fields["file"].asString(), "story/missing-page.plist");
}

TEST_F(FileUtilsTest, RefusesFilesOverTheLimitButReadsOneAtIt) {
  // Sparse files: the size is there without writing 64 MiB.
  const std::string atLimit = scratch_.write("at-limit.bin", "");
  const std::string overLimit = scratch_.write("over-limit.bin", "");
  ASSERT_EQ(::truncate(atLimit.c_str(), FileUtils::kMaxFileBytes), 0);
  ASSERT_EQ(::truncate(overLimit.c_str(), FileUtils::kMaxFileBytes + 1), 0);

  TraceRecorder trace;
  std::string read;
  EXPECT_TRUE(files().readFile(atLimit, read));
  EXPECT_EQ(read.size(), FileUtils::kMaxFileBytes);
  EXPECT_EQ(trace.warnings(), 0u);

  EXPECT_FALSE(files().readFile(overLimit, read));
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(trace.warnings(), 1u);
}

class FileUtilsPlistTest : public FileUtilsTest {
 protected:
  void SetUp() override {
    FileUtilsTest::SetUp();
    files().setSearchPaths({scratch_.path()});
    scratch_.write(
        "page.plist",
        engine::toXmlPropertyList(Value(ValueArray{Value(ValueDict{
            {"text", Value("醒来・家")}, {"next", Value(2)}, {"ending", Value(false)}})})));
    scratch_.write("atlas.plist", engine::toBinaryPropertyList(Value(ValueDict{
                                      {"frames", Value(ValueDict{})},
                                      {"metadata", Value(ValueDict{{"format", Value(3)}})}})));
    scratch_.write("broken.plist", "<plist><array><string>cut off");
  }
};

TEST_F(FileUtilsPlistTest, ReadsRootsOfTheExpectedType) {
  const ValueArray page = files().readArrayFromPlist("page.plist");
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0]["text"].asString(), "醒来・家");
  EXPECT_EQ(page[0]["next"].asInt(), 2);

  const Value atlas = files().readDictFromPlist("atlas.plist");
  EXPECT_EQ(atlas["metadata"]["format"].asInt(), 3);
  EXPECT_TRUE(files().readValueFromPlist("atlas.plist").isDict());
}

TEST_F(FileUtilsPlistTest, EveryFailureIsAnEmptyValueAndOneWarning) {
  struct Case {
    const char* file;
    bool reportedMissing;
  };
  const Case cases[] = {{"absent.plist", true}, {"broken.plist", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    {
      TraceRecorder trace;
      EXPECT_TRUE(files().readValueFromPlist(c.file).isNull());
      EXPECT_EQ(trace.warnings(), 1u);
      EXPECT_EQ(trace.ofKind("missing").size(), c.reportedMissing ? 1u : 0u);
    }
    {
      TraceRecorder trace;
      EXPECT_TRUE(files().readArrayFromPlist(c.file).empty());
      EXPECT_EQ(trace.warnings(), 1u);
    }
    {
      TraceRecorder trace;
      EXPECT_EQ(files().readDictFromPlist(c.file), Value(ValueDict()));
      EXPECT_EQ(trace.warnings(), 1u);
    }
  }
}

TEST_F(FileUtilsPlistTest, WrongRootTypeIsEmptyAndOneWarning) {
  {
    TraceRecorder trace;
    EXPECT_TRUE(files().readArrayFromPlist("atlas.plist").empty());
    EXPECT_EQ(trace.warnings(), 1u);
  }
  {
    TraceRecorder trace;
    EXPECT_EQ(files().readDictFromPlist("page.plist"), Value(ValueDict()));
    EXPECT_EQ(trace.warnings(), 1u);
  }
}

TEST_F(FileUtilsPlistTest, FuzzSeedsAreReadableFixtures) {
  files().setSearchPaths({FILES_TEST_CORPUS_DIR});
  const char* seeds[] = {"story_page.plist", "story_page.bplist", "atlas.plist", "types.plist",
                         "shared_objects.bplist"};
  for (const char* seed : seeds) {
    TraceRecorder trace;
    EXPECT_FALSE(files().readValueFromPlist(seed).isNull()) << seed;
    EXPECT_EQ(trace.warnings(), 0u) << seed;
  }
  // The binary seed was written by another program than ours from the same page.
  EXPECT_EQ(files().readValueFromPlist("story_page.bplist"),
            files().readValueFromPlist("story_page.plist"));
}

}  // namespace
