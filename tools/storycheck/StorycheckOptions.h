#pragma once
// The storycheck command line.
//
//   storycheck [STORY_DIR] [--package DIR] [--rules FILE] [--font FILE]
//              [--allow-missing-pictures] [--strict] [--map FILE.svg [--store FILE]]
//   storycheck [STORY_DIR] --characters [--sources DIR]
//   storycheck [STORY_DIR] [--rules FILE] --flow-layouts DIR

#include <optional>
#include <string>
#include <vector>

namespace storycheck {

struct StorycheckOptions {
  std::string storyDir;               // the situation files and ending.plist
  std::string packageDir;             // the built package, for the place pictures
  std::string rulesFile;              // story_rules.txt
  std::string fontFile;               // "" = the font fontconfig finds for the game's font names
  bool allowMissingPictures = false;  // a place without its picture is a warning only
  bool strict = false;                // warnings fail the check as errors do
  std::string mapFile;
  std::string storeFile;
  bool characters = false;     // print the characters the game can draw instead of checking
  std::string sourceDir;       // the source tree whose code texts count
  std::string flowLayoutsDir;  // write the flowcharts' layouts here instead of checking
  bool help = false;
};

// Unset folders and files take the build's defaults. nullopt and a message in `error` for
// anything it does not understand.
std::optional<StorycheckOptions> parseStorycheckArgs(const std::vector<std::string>& args,
                                                     std::string& error);
const char* storycheckUsage();

}  // namespace storycheck
