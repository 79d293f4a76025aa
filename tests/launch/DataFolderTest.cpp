// The data folder when --data-dir names none, on Linux: the XDG base directory rule.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "launch/DataFolder.h"

namespace {

// Sets or clears one variable for the test's length and puts it back afterwards.
class ScopedVariable {
 public:
  // A null value clears the variable while "" sets it to empty text, so a row can tell unset from
  // empty.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // Copied into a string because the text getenv points to may change with the setenv below. An
    // empty optional records that the variable was unset.
    if (const char* was = std::getenv(name)) before_ = was;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (before_) {
      setenv(name_, before_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

TEST(DataFolderTest, XdgDataHomeThenHomeThenTheWorkingFolder) {
  struct Row {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  // An empty value must count as unset: "" falls through to HOME, and an empty HOME to the
  // relative pathfork-data.
  const Row rows[] = {
      {"/data/x", "/home/p", "/data/x/pathfork"},
      {"/data/進度", nullptr, "/data/進度/pathfork"},
      {"", "/home/p", "/home/p/.local/share/pathfork"},
      {nullptr, "/home/プレイヤー", "/home/プレイヤー/.local/share/pathfork"},
      {nullptr, "", "pathfork-data"},
      {nullptr, nullptr, "pathfork-data"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.xdg ? row.xdg : "(unset)") + " " +
                 (row.home ? row.home : "(unset)"));
    // Both are destroyed at the end of each row, so no row sees the values of the one before.
    const ScopedVariable xdg("XDG_DATA_HOME", row.xdg);
    const ScopedVariable home("HOME", row.home);
    EXPECT_EQ(defaultDataFolder(), row.folder);
  }
}

}  // namespace
