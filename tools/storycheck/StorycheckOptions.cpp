/*
 * Turns the command line into a StorycheckOptions in three steps: the build's defaults go in
 * first, one pass over the arguments overwrites them, and checks on combinations come last.
 * Because those checks wait for the whole line, the order of the options does not matter. The
 * first problem found ends parsing with nullopt and a message, which main prints together with the
 * usage text.
 */
#include "tools/storycheck/StorycheckOptions.h"

namespace storycheck {

// Adjacent literals join into one static string, so the pointer stays valid for the whole run and
// nobody frees it.
const char* storycheckUsage() {
  return "usage: storycheck [STORY_DIR] [--package DIR] [--rules FILE] [--font FILE]\n"
         "                  [--allow-missing-pictures] [--strict] [--map FILE.svg [--store FILE]]\n"
         "       storycheck [STORY_DIR] --characters [--sources DIR]\n"
         "       storycheck [STORY_DIR] [--rules FILE] --flow-layouts DIR\n"
         "Checks the story files and prints every finding; exits 1 on any error.\n"
         "  STORY_DIR                 the situation files (default: the source tree's)\n"
         "  --package DIR             the built package with the place pictures\n"
         "  --rules FILE              what the page scripts do (story_rules.txt)\n"
         "  --font FILE               measure texts with this font file\n"
         "  --allow-missing-pictures  a place without its picture is only a warning\n"
         "  --strict                  exit 1 on warnings too\n"
         "  --map FILE                draw the story map (.svg, .png, .pdf with dot; .dot)\n"
         "  --store FILE              fill in the pages read in this store file\n"
         "  --characters              print every character the game can draw (story, endings,\n"
         "                            the code's texts, printable ASCII) and check nothing\n"
         "  --sources DIR             the source tree for --characters (default: this one)\n"
         "  --flow-layouts DIR        lay out every situation's flowchart with dot and write\n"
         "                            DIR/flow_<situation>.json; checks nothing\n";
}

std::optional<StorycheckOptions> parseStorycheckArgs(const std::vector<std::string>& args,
                                                     std::string& error) {
  StorycheckOptions options;
#ifdef STORYCHECK_DEFAULT_STORY_DIR
  // Each default depends on a macro from the build. Where one is not defined the field stays
  // empty, and the checks at the end or the run itself deal with that.
  options.storyDir = STORYCHECK_DEFAULT_STORY_DIR;
#endif
#ifdef STORYCHECK_DEFAULT_RULES
  options.rulesFile = STORYCHECK_DEFAULT_RULES;
#endif
#ifdef STORYCHECK_DEFAULT_SOURCE_DIR
  options.sourceDir = STORYCHECK_DEFAULT_SOURCE_DIR;
#endif
#ifdef PATHFORK_PACKAGE_DIR
  options.packageDir = PATHFORK_PACKAGE_DIR;
#endif
  // Tracks whether an argument named the folder; storyDir cannot tell, as it may already hold the
  // default.
  bool storyGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Reads the word after the option and moves i onto it, so the loop's own ++i then steps past
    // both. In "--map a.svg --strict", i goes from 0 to 1 here and the next round sees --strict. A
    // missing or empty word is an error. An option given twice keeps its last value.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad option later on the line still gives an error instead
      // of the help.
      options.help = true;
    } else if (arg == "--allow-missing-pictures") {
      options.allowMissingPictures = true;
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (arg == "--characters") {
      options.characters = true;
    } else if (arg == "--sources") {
      if (!value(options.sourceDir)) return std::nullopt;
    } else if (arg == "--flow-layouts") {
      if (!value(options.flowLayoutsDir)) return std::nullopt;
    } else if (arg == "--package") {
      if (!value(options.packageDir)) return std::nullopt;
    } else if (arg == "--rules") {
      if (!value(options.rulesFile)) return std::nullopt;
    } else if (arg == "--font") {
      if (!value(options.fontFile)) return std::nullopt;
    } else if (arg == "--map") {
      if (!value(options.mapFile)) return std::nullopt;
    } else if (arg == "--store") {
      // Reached only by words that match no option above, so a story folder whose name starts with
      // '-' has to be written with a path in front, such as ./-story.
      if (!value(options.storeFile)) return std::nullopt;
    } else if (!arg.empty() && arg[0] == '-') {
      error = "unknown option " + arg;
      return std::nullopt;
    } else if (storyGiven) {
      error = "one story folder only (" + arg + ")";
      return std::nullopt;
    } else {
      // An empty argument lands here as well and clears the default, which the last check then
      // refuses.
      options.storyDir = arg;
      storyGiven = true;
    }
  }
  if (!options.storeFile.empty() && options.mapFile.empty()) {
    error = "--store shows progress on the map: give --map FILE too";
    return std::nullopt;
  }
  // A default source folder from the build is enough to pass this.
  if (options.characters && options.sourceDir.empty()) {
    error = "--characters needs the source tree: give --sources DIR";
    return std::nullopt;
  }
  if (options.characters && !options.flowLayoutsDir.empty()) {
    error = "--characters and --flow-layouts are runs of their own: give one";
    return std::nullopt;
  }
  // packageDir may still be empty after this; runChecks reports that as a finding.
  if (options.storyDir.empty() || options.rulesFile.empty()) {
    error = "no story folder or rules file: give STORY_DIR and --rules";
    return std::nullopt;
  }
  return options;
}

}  // namespace storycheck
