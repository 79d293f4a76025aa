#pragma once
// What storycheck's tests share: a fresh folder for each case with a package of pictures the
// size of the game's, a run of every check over a story written there, and a way to look
// for one finding.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "engine/backend/sdl/SdlTextBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/files/FileUtils.h"
#include "tests/story/MiniStory.h"
#include "tools/storycheck/PlayScreen.h"

namespace storytest {

namespace fs = std::filesystem;
using Story = std::map<std::string, engine::ValueArray>;

inline void setKey(engine::Value& page, const std::string& key, engine::Value value) {
  page.set(key, std::move(value));
}

// The running case's name as one folder name (a parameterised case's name holds a "/").
inline std::string caseName() {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
}

// The start of a PNG file up to its size, which is all storycheck reads of a picture.
inline void writePngHeader(const fs::path& path, uint32_t width, uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
  for (uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes += static_cast<char>((value >> shift) & 0xFFu);
  }
  bytes += std::string("\x08\x06\0\0\0", 5);
  std::ofstream(path, std::ios::binary) << bytes;
}

inline bool found(const storycheck::Findings& findings, storycheck::Severity severity,
                  const std::string& file, int page, const std::string& words) {
  for (const auto& f : findings.all()) {
    const bool inFile = f.file.size() >= file.size() &&
                        f.file.compare(f.file.size() - file.size(), file.size(), file) == 0;
    if (f.severity == severity && inFile && f.page == page &&
        f.message.find(words) != std::string::npos) {
      return true;
    }
  }
  return false;
}

inline std::string all(const storycheck::Findings& findings) {
  std::string out;
  for (const auto& finding : findings.all())
    out += storycheck::Findings::format(finding) + "\n";
  return out;
}

class StorycheckHarness : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::setLogLevel(engine::LogLevel::Error);
    text = new engine::SdlTextBackend(nullptr, storycheck::kContentScale);
  }
  static void TearDownTestSuite() {
    delete text;
    text = nullptr;
  }

  // The package holds the home picture and the play screen's pictures at the game's sizes
  // (pixels: twice the design units).
  void SetUp() override {
    folder = fs::path(STORY_TEST_TEMP_DIR) /
             ("storycheck-" + std::to_string(::getpid()) + "-" + caseName());
    fs::remove_all(folder);
    package = folder / "package";
    fs::create_directories(package);
    std::ofstream(package / "play_bg_home.png") << "picture";
    writePngHeader(package / "play_btn_bg.png", 280, 112);
    writePngHeader(package / "play_bg.png", 640, 1136);
  }
  void TearDown() override {
    engine::FileUtils::destroyInstance();
    fs::remove_all(folder);
  }

  fs::path storyFolder() const { return folder / "story"; }

  // Every check, as a storycheck run makes them, over the story written to storyFolder().
  storycheck::Findings check(
      const Story& pages, const std::string& moreRules = std::string(),
      storycheck::Severity missingPicture = storycheck::Severity::Error,
      storycheck::RoutinePages routines = ministory::routines(),
      const std::function<void(const fs::path&)>& touchUp = [](const fs::path&) {}) {
    ministory::write(storyFolder(), pages);
    touchUp(storyFolder());
    std::string error;
    EXPECT_TRUE(
        storycheck::parseStoryRules(ministory::rulesText() + moreRules, "rules", rules, error))
        << error;
    storycheck::Findings findings;
    const std::string at = storyFolder().string();
    storycheck::Story story = storycheck::loadStory(at, findings);
    storycheck::checkSchema(story, findings);
    storycheck::checkPages(story, rules, routines, findings);
    const storycheck::EndingTexts endings = storycheck::checkEndingTexts(at, findings);
    if (story.complete()) storycheck::checkPaths(story, rules, findings);
    storycheck::checkPlaceNotes(story, findings);
    storycheck::checkPlaces(story, package.string(), missingPicture, findings);
    const auto screen = storycheck::playScreenOfPackage(package.string(), findings);
    EXPECT_TRUE(screen) << all(findings);
    if (screen) storycheck::checkTextFit(story, *screen, *text, findings);
    storycheck::checkEndingTextFit(endings, *text, findings);
    return findings;
  }

  static inline engine::SdlTextBackend* text = nullptr;
  fs::path folder;
  fs::path package;
  storycheck::StoryRules rules;
};

}  // namespace storytest
