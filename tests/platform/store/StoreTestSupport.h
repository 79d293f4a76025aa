#pragma once
// A fresh folder per test case and a recording trace, shared by the store tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Trace.h"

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

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
// Deterministic junk, so a failing case fails the same way every run.
std::string randomBytes(size_t count, unsigned seed);

}  // namespace storetest
