/*
 * Checks how names are looked up in an ordered list of search folders, and how what is found is
 * read as raw bytes or as property lists. Files are written to a scratch folder, the FileUtils
 * singleton is pointed at folders inside it, and then results, bytes and the number of trace
 * events are compared. Search folders and the found observer live in the singleton, so the fixture
 * destroys it before and after a test, and no settings carry over to the next. A failed read is
 * expected to give an empty result and a single warning.
 */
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

  // Members outlive TearDown, so the singleton is gone before the folder is removed.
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
  // Adding a folder already in the list moves it: patch, mod, base becomes mod, base, patch, so
  // base has the first copy again.
  files().addSearchPath(base + "/patch");
  EXPECT_EQ(files().fullPathForFilename("only-in-base.png"), base + "/base/only-in-base.png");
}

TEST_F(FileUtilsTest, SearchPathsAreFoldersWithoutRepeats) {
  // res and res/ are the same folder once the slash is added, so only the first stays. The empty
  // entry is kept as it is and gets no slash, which would turn it into the file system root.
  files().setSearchPaths({"res", "res/", "fonts/", ""});
  EXPECT_EQ(files().searchPaths(), (std::vector<std::string>{"res/", "fonts/", ""}));

  files().addSearchPath("fonts", /*front=*/true);
  EXPECT_EQ(files().searchPaths(), (std::vector<std::string>{"fonts/", "res/", ""}));
  files().addSearchPath("res/");
  EXPECT_EQ(files().searchPaths(), (std::vector<std::string>{"fonts/", "", "res/"}));
}

// Story files name other files, so a name must never reach past the search folders: not as
// an absolute path, not with "..", not through the working directory.
TEST_F(FileUtilsTest, LooksOnlyInsideTheSearchFolders) {
  const std::string outside = scratch_.write("story/page.plist", "x");
  scratch_.write("res/pictures/door.png", "png");
  scratch_.write("res/..hidden.png", "png");
  const std::string relativeFromHere =
      std::filesystem::relative(outside, std::filesystem::current_path()).string();
  files().setSearchPaths({scratch_.path() + "/res"});

  struct Case {
    std::string name;
    std::string expected;
  };
  // The length 22 is the 17 characters of pictures/door.png, the null byte and the 4 of .txt.
  // Without it the string would end at the null and name a file that exists, so the refusal would
  // not be tested.
  const std::vector<Case> cases = {
      {"pictures/door.png", scratch_.path() + "/res/pictures/door.png"},
      {"./pictures/door.png", scratch_.path() + "/res/./pictures/door.png"},
      {"..hidden.png", scratch_.path() + "/res/..hidden.png"},  // dots, but no ".." part
      {outside, ""},                                            // absolute, and it exists
      {relativeFromHere, ""},                                   // exists from the working dir
      {"../story/page.plist", ""},                              // exists from the search folder
      {"pictures/../../story/page.plist", ""},
      {"pictures/../pictures/door.png", ""},  // stays inside, but ".." is never looked up
      {"pictures/..", ""},
      {std::string("pictures/door.png\0.txt", 22), ""},
      {"pictures", ""},  // a folder is not a file
      {"nowhere.png", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files().fullPathForFilename(c.name), c.expected) << "name: " << c.name;
    EXPECT_EQ(files().isFileExist(c.name), !c.expected.empty()) << "name: " << c.name;
  }
}

// Runs in `folder` as its working directory and goes back afterwards.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingDirectory() { std::filesystem::current_path(before_); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path before_;
};

TEST_F(FileUtilsTest, TheWorkingDirectoryCountsOnlyAsASearchFolder) {
  scratch_.write("here/start.plist", "from the working directory");
  scratch_.write("package/start.plist", "from the package");
  const std::string package = scratch_.path() + "/package";
  // This local ends before scratch_ does, so the process has left the folder by the time it is
  // removed.
  const WorkingDirectory here(scratch_.path() + "/here");

  struct Case {
    std::vector<std::string> searchPaths;
    std::string expected;
  };
  // Both . and the empty entry stand for the working directory, and the order decides: with
  // package listed first its copy is read even though the other exists.
  const std::vector<Case> cases = {
      {{package}, "from the package"},
      {{".", package}, "from the working directory"},
      {{"", package}, "from the working directory"},
      {{package, "."}, "from the package"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.searchPaths.front());
    files().setSearchPaths(c.searchPaths);
    std::string read;
    ASSERT_TRUE(files().readFile("start.plist", read));
    EXPECT_EQ(read, c.expected);
  }
}

TEST_F(FileUtilsTest, ANameOutsideTheSearchFoldersIsOneWarningAndNoRead) {
  // The content is a valid property list, so a null value below can come only from the refusal and
  // not from a parse error.
  const std::string outside = scratch_.write("secret.plist", "<plist><array/></plist>");
  scratch_.write("res/x", "");
  files().setSearchPaths({scratch_.path() + "/res"});
  for (const std::string& name : {outside, std::string("../secret.plist")}) {
    SCOPED_TRACE(name);
    TraceRecorder trace;
    std::string read = "stale";
    EXPECT_FALSE(files().readFile(name, read));
    EXPECT_EQ(read, "");
    EXPECT_TRUE(files().readValueFromPlist(name).isNull());
    ASSERT_EQ(trace.warnings(), 2u);
    EXPECT_NE(trace.ofKind("warn")[0].fields["msg"].asString().find(name), std::string::npos);
    EXPECT_TRUE(trace.ofKind("missing").empty()) << "the file is there; it is refused";
  }
}

TEST_F(FileUtilsTest, ReadsFilesByteForByte) {
  // The length is given because the first byte is a null: 5 single bytes, then 4 characters of 3
  // bytes each in UTF-8. The line ending and 0x1A are bytes that a text-mode read may change or
  // stop at on some systems.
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
  // An empty file is a success with no bytes, which only the return value tells apart from a
  // failure.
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
  // truncate also lengthens a file, filling the new part with zeros. The limit itself is allowed
  // and one byte more is refused.
  ASSERT_EQ(::truncate(atLimit.c_str(), FileUtils::kMaxFileBytes), 0);
  ASSERT_EQ(::truncate(overLimit.c_str(), FileUtils::kMaxFileBytes + 1), 0);

  files().setSearchPaths({scratch_.path()});

  TraceRecorder trace;
  std::string read;
  EXPECT_TRUE(files().readFile("at-limit.bin", read));
  EXPECT_EQ(read.size(), FileUtils::kMaxFileBytes);
  EXPECT_EQ(trace.warnings(), 0u);

  EXPECT_FALSE(files().readFile("over-limit.bin", read));
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(trace.warnings(), 1u);
}

class FileUtilsPlistTest : public FileUtilsTest {
 protected:
  void SetUp() override {
    // The base has to run first: it destroys the singleton, and with it any search paths set
    // earlier.
    FileUtilsTest::SetUp();
    files().setSearchPaths({scratch_.path()});
    // page.plist is XML with an array as its root, atlas.plist is binary with a dictionary, so the
    // tests can ask for the right or the wrong root in either format.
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
      // Each read gets its own block, so its recorder is gone before the next one sets its sink;
      // in the other order the old recorder would clear the new sink.
      TraceRecorder trace;
      EXPECT_TRUE(files().readValueFromPlist(c.file).isNull());
      EXPECT_EQ(trace.warnings(), 1u);
      // Only the absent file counts as missing. The broken one is found and fails in the parser.
      EXPECT_EQ(trace.ofKind("missing").size(), c.reportedMissing ? 1u : 0u);
    }
    {
      TraceRecorder trace;
      EXPECT_TRUE(files().readArrayFromPlist(c.file).empty());
      EXPECT_EQ(trace.warnings(), 1u);
    }
    {
      TraceRecorder trace;
      // The failed result is an empty dictionary here, whereas readValueFromPlist gives null.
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

// The observer hears the names found, by every kind of lookup, and nothing of names that are
// missing or refused.
TEST_F(FileUtilsTest, TheFoundObserverHearsFoundNamesOnly) {
  const std::string base = scratch_.path();
  scratch_.write("res/title.png", "png");
  scratch_.write("res/start.plist", "<plist><dict/></plist>");
  files().setSearchPaths({base + "/res"});
  std::vector<std::string> heard;
  // The observer writes to a local of this test, so it is taken off again before heard goes out of
  // scope.
  files().setFoundObserver([&heard](const std::string& name) { heard.push_back(name); });

  std::string bytes;
  EXPECT_TRUE(files().readFile("title.png", bytes));
  EXPECT_TRUE(files().isFileExist("start.plist"));
  EXPECT_FALSE(files().isFileExist("absent.png"));
  // This path leads to a real file through the search folder's parent, yet it is refused and so
  // not heard.
  EXPECT_FALSE(files().isFileExist("../res/title.png"));
  // Names arrive as the caller wrote them, not as full paths, and in the order of the lookups.
  EXPECT_EQ(heard, (std::vector<std::string>{"title.png", "start.plist"}));

  files().setFoundObserver(nullptr);
  EXPECT_TRUE(files().isFileExist("title.png"));
  EXPECT_EQ(heard.size(), 2u);
}
