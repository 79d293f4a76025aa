#pragma once
// A fresh folder per test case, a recording trace and a child process that dies after its
// work, shared by the store tests and by the game's tests of its own saves.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Trace.h"

namespace storetest {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string pathOf(const std::string& name) const { return (folder_ / name).string(); }
  // Warnings and errors logged by the store (the log reports them to the trace).
  size_t storeWarnings() const;
  // Those of them whose text contains `words`.
  size_t storeWarningsSaying(const std::string& words) const;
  // Names of the files in the test folder, sorted.
  std::vector<std::string> folderContents() const;

  std::filesystem::path folder_;
  engine::RecordingTraceSink trace_;
};

// How a child process ends without closing anything or running a destructor.
enum class Death { Exit, Abort, Kill };
void PrintTo(Death death, std::ostream* out);

// Runs `work` in a forked child, which then dies as `death` says; work that returns false ends
// the child with exit status 3 instead. Succeeds when the child died the way it was meant to.
::testing::AssertionResult diesAfter(const std::function<bool()>& work, Death death);

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
// Deterministic junk, so a failing case fails the same way every run.
std::string randomBytes(size_t count, unsigned seed);

}  // namespace storetest
