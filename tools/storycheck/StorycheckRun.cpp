#include "tools/storycheck/StorycheckRun.h"

#include "engine/backend/sdl/SdlTextBackend.h"
#include "engine/platform/files/FileUtils.h"
#include "tools/storycheck/Checks.h"

namespace storycheck {

bool runChecks(const StorycheckOptions& options, CheckResult& result, std::string& error) {
  if (!readStoryRules(options.rulesFile, result.rules, error)) return false;
  Findings& findings = result.findings;
  result.story = loadStory(options.storyDir, findings);
  Story& story = result.story;

  checkSchema(story, findings);
  checkPages(story, result.rules, routinePagesOfGame(), findings);
  checkEndingTexts(options.storyDir, findings);
  if (story.complete()) {
    checkPaths(story, result.rules, findings);
  } else {
    findings.warning(options.storyDir, -1,
                     "reachability and props are not checked until every situation file reads");
  }
  if (options.packageDir.empty()) {
    findings.error(options.storyDir, -1, "no package folder to look for the place pictures in");
  } else {
    checkPlaces(story, options.packageDir,
                options.allowMissingPictures ? Severity::Warning : Severity::Error, findings);
  }

  // The game's content scale: fonts are opened at twice the design size, as on screen.
  engine::SdlTextBackend text(nullptr, 2.0f);
  if (!options.fontFile.empty()) text.setFontOverride(options.fontFile, 0);
  checkTextFit(story, text, findings);
  engine::FileUtils::destroyInstance();
  return true;
}

}  // namespace storycheck
