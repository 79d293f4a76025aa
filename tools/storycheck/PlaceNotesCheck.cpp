// The place notes: the story folder's README.md lists, under "## Places", what every stage
// picture shows, one "- `place` — ..." line each. The pictures are painted from these
// lines, so a place the story uses without one has nobody to tell the painter what it is,
// and a line for a place no page uses describes a picture nobody needs.

#include <filesystem>
#include <fstream>
#include <optional>

#include "tools/storycheck/Checks.h"

namespace storycheck {
namespace {

// The places of the section's "- `name`" lines; nullopt when there is no such section.
std::optional<std::set<std::string>> describedPlaces(std::istream& in) {
  std::optional<std::set<std::string>> places;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("## ", 0) == 0) {
      inSection = line == "## Places";
      if (inSection && !places) places.emplace();
      continue;
    }
    if (!inSection || line.rfind("- `", 0) != 0) continue;
    const size_t end = line.find('`', 3);
    if (end != std::string::npos) places->insert(line.substr(3, end - 3));
  }
  return places;
}

}  // namespace

void checkPlaceNotes(const Story& story, Findings& findings) {
  const std::string path = (std::filesystem::path(story.folder) / "README.md").string();
  std::ifstream in(path);
  if (!in) {
    findings.warning(path, -1, "is missing: its \"## Places\" section says what every place shows");
    return;
  }
  const auto described = describedPlaces(in);
  if (!described) {
    findings.warning(path, -1, "has no \"## Places\" section saying what every place shows");
    return;
  }
  // Which places the story uses is only known once every file reads.
  if (!story.complete()) return;
  std::map<std::string, PageRef> used;  // place -> the first page that uses it
  for (const SituationFile& file : story.situations) {
    for (size_t n = 0; n < file.pages.size(); ++n) {
      if (!file.pages[n].writesPlace()) continue;
      const std::string& place = file.pages[n].quiz->place;
      if (QuizData::isPlaceKey(place)) used.emplace(place, PageRef(file.name, static_cast<int>(n)));
    }
  }
  for (const auto& [place, first] : used) {
    if (!described->count(place)) {
      findings.warning(
          path, -1,
          "does not describe the place \"" + place + "\" (used first by " + pageName(first) + ")");
    }
  }
  for (const std::string& place : *described) {
    if (!used.count(place)) {
      findings.warning(path, -1, "describes the place \"" + place + "\", which no page uses");
    }
  }
}

}  // namespace storycheck
