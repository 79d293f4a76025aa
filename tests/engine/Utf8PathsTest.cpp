// UTF-8 file names: a name in any script is the same file for the C library's stdio and for
// std::filesystem, and comes back as the same UTF-8.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/base/Utf8Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(Utf8PathsTest, NamesInAnyScriptRoundTripAndOpenTheSameFile) {
  const fs::path folder = fs::temp_directory_path() / ("utf8paths-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string names[] = {"plain.txt", "進度 セーブ.txt", "Ünïcödé-файл.db", "😀.log"};
  for (const std::string& leaf : names) {
    SCOPED_TRACE(leaf);
    const std::string name = utf8FromPath(folder) + "/" + leaf;
    EXPECT_EQ(utf8FromPath(pathFromUtf8(name)), name);
    EXPECT_EQ(utf8FromPath(pathFromUtf8(name).filename()), leaf);

    std::FILE* out = openUtf8(name, "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("saved", out);
    std::fclose(out);
    std::error_code error;
    EXPECT_EQ(fs::file_size(pathFromUtf8(name), error), 5u);

    std::FILE* in = openUtf8(name, "rb");
    ASSERT_NE(in, nullptr);
    char read[8] = {};
    EXPECT_EQ(std::fread(read, 1, sizeof read, in), 5u);
    std::fclose(in);
    EXPECT_EQ(std::string(read), "saved");
  }
  EXPECT_EQ(openUtf8(utf8FromPath(folder) + "/nowhere/none.txt", "rb"), nullptr);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
