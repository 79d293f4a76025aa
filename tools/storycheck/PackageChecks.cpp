// What the story needs from the rest of the package: a scene picture for every place, and
// the closing texts of the endings.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Catalogue.h"
#include "engine/platform/files/PropertyList.h"
#include "tools/storycheck/Checks.h"

namespace storycheck {
namespace {

// The stage pictures are full-width paintings, each made for its places in the story; the
// set is kept to this many.
constexpr size_t kMaxPlaces = 20;

struct PlaceUse {
  const SituationFile* file = nullptr;
  int firstPage = 0;
  int pages = 0;
};

}  // namespace

void checkPlaces(const Story& story, const std::string& packageDir, Severity missingPicture,
                 Findings& findings) {
  namespace fs = std::filesystem;
  std::map<std::string, PlaceUse> used;
  for (const SituationFile& file : story.situations) {
    for (size_t n = 0; n < file.pages.size(); ++n) {
      if (!file.pages[n].writesPlace()) continue;
      const std::string& place = file.pages[n].quiz->place;
      // The place becomes part of a file name, so the game refuses anything but a plain key
      // ("../x", "a/b" could name a file outside the package).
      if (!QuizData::isPlaceKey(place)) {
        findings.error(file.path, static_cast<int>(n),
                       "place \"" + place + "\" is not a lower-case picture key (a-z, 0-9, _)");
        continue;
      }
      PlaceUse& use = used[place];
      if (use.pages == 0) use = PlaceUse{&file, static_cast<int>(n), 0};
      ++use.pages;
    }
  }
  if (used.size() > kMaxPlaces) {
    findings.warning(story.folder, -1,
                     "the story uses " + std::to_string(used.size()) + " places; keep it to " +
                         std::to_string(kMaxPlaces) +
                         " stage pictures (use a place the story has already)");
  }
  for (const auto& [place, use] : used) {
    const std::string picture = "play_bg_" + place + ".png";
    std::error_code ec;
    if (fs::is_regular_file(fs::path(packageDir) / picture, ec)) continue;
    findings.add(missingPicture, use.file->path, use.firstPage,
                 "place \"" + place + "\" has no picture " + picture + " in " + packageDir + " (" +
                     std::to_string(use.pages) + (use.pages == 1 ? " page uses" : " pages use") +
                     " it; this is the first)");
  }
}

EndingTexts checkEndingTexts(const std::string& storyFolder, Findings& findings) {
  namespace fs = std::filesystem;
  EndingTexts endings;
  const std::string path = (fs::path(storyFolder) / "ending.plist").string();
  endings.path = path;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    findings.error(path, -1, "the ending texts are missing");
    return endings;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const engine::Value root = engine::parsePropertyList(bytes.str(), path);
  if (!root.isArray() || root.asArray().size() != static_cast<size_t>(kEndingCount)) {
    findings.error(path, -1,
                   "must be an array of " + std::to_string(kEndingCount) +
                       " texts, one for each ending in order");
    return endings;
  }
  for (int i = 0; i < kEndingCount; ++i) {
    const engine::Value& text = root.asArray()[static_cast<size_t>(i)];
    if (!text.isString() || text.asString().find_first_not_of(" \t\n") == std::string::npos) {
      findings.error(path, -1,
                     "the text of the ending \"" + endingName(i) + "\" must be a non-empty string");
      continue;
    }
    endings.texts.emplace_back(endingName(i), text.asString());
  }
  return endings;
}

}  // namespace storycheck
