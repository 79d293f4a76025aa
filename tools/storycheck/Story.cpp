/*
 * Loads the situation files of a folder into a Story and answers lookups and edge queries on it.
 * Loading records a finding for a file it cannot use and still adds an entry for it, so later code
 * sees a situation without pages instead of a gap. The lookups turn unknown names and page numbers
 * into null or 0, and the edge builder leans on that to drop options that lead nowhere.
 */
#include "tools/storycheck/Story.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Catalogue.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/files/FileUtils.h"
#include "engine/platform/files/PropertyList.h"

namespace storycheck {

// The pointer leads into the situations vector, so it must not be kept across a change to that
// vector.
const SituationFile* Story::situation(const std::string& name) const {
  for (const SituationFile& file : situations) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

const StoryPage* Story::page(const PageRef& ref) const {
  const SituationFile* file = situation(ref.first);
  // The sign is tested before the cast to size_t below, where -1 would turn into a huge index.
  if (!file || ref.second < 0 || ref.second >= static_cast<int>(file->pages.size())) {
    return nullptr;
  }
  return &file->pages[static_cast<size_t>(ref.second)];
}

int Story::pageCount(const std::string& name) const {
  const SituationFile* file = situation(name);
  return file ? static_cast<int>(file->pages.size()) : 0;
}

bool Story::complete() const {
  for (const SituationFile& file : situations) {
    if (file.state != SituationFile::State::Read) return false;
  }
  return true;
}

Story loadStory(const std::string& folder, Findings& findings) {
  namespace fs = std::filesystem;
  Story story;
  story.folder = folder;
  // Set before the loop because QuizData::create is given a name and a page number but no folder.
  engine::FileUtils::getInstance()->setSearchPaths({folder});
  for (int i = 0; i < kSituationCount; ++i) {
    SituationFile file;
    file.name = situationName(i);
    const std::string fileName = file.name + ".plist";
    file.path = (fs::path(folder) / fileName).string();

    // With an error code the test does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    if (!fs::is_regular_file(file.path, ec)) {
      findings.error(file.path, -1, "the situation file is missing");
      story.situations.push_back(std::move(file));
      continue;
    }
    std::ifstream in(file.path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const engine::Value root = engine::parsePropertyList(bytes.str(), file.path);
    if (root.isNull()) {
      findings.error(file.path, -1, "is not a readable property list");
      file.state = SituationFile::State::Unreadable;
    } else if (!root.isArray()) {
      findings.error(file.path, -1, "the root must be an array of pages");
      file.state = SituationFile::State::Unreadable;
    } else {
      file.state = SituationFile::State::Read;
      const engine::ValueArray& pages = root.asArray();
      for (size_t n = 0; n < pages.size(); ++n) {
        StoryPage page;
        page.raw = pages[n];
        page.quiz = QuizData::create(file.name, static_cast<int>(n));
        file.pages.push_back(std::move(page));
      }
    }
    story.situations.push_back(std::move(file));
  }
  // Drained once, after the loop, when each page already holds its quiz in a RefPtr.
  engine::AutoreleasePool::instance().drain();
  return story;
}

std::vector<StoryEdge> storyEdges(const Story& story, const StoryRules& rules) {
  std::vector<StoryEdge> edges;
  for (const SituationFile& file : story.situations) {
    for (size_t n = 0; n < file.pages.size(); ++n) {
      const PageRef from(file.name, static_cast<int>(n));
      const QuizData& quiz = *file.pages[n].quiz;
      // Tested before the status, so this page gives at most one edge, with option -1, and its own
      // options are left out.
      if (from == rules.wayHome) {
        const PageRef home(situationName(static_cast<int>(Situation::Start)), 0);
        if (story.page(home)) edges.push_back(StoryEdge{from, -1, home});
        continue;
      }
      if (quiz.status != 0) continue;
      for (int option = 0; option < 2; ++option) {
        // Both options may name the same page, which gives two edges that differ only in option.
        const PageRef to(quiz.optionPlace[option], quiz.optionNext[option]);
        // Page 99 would open the situation; no option may name it, so it is no edge.
        if (to.second == QuizData::kOpeningPage || !story.page(to)) continue;
        edges.push_back(StoryEdge{from, option, to});
      }
    }
  }
  return edges;
}

std::string pageName(const PageRef& page) {
  return page.first + " page " + std::to_string(page.second);
}

}  // namespace storycheck
