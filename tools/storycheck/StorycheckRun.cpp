/*
 * Runs the checks in dependency order, or writes the flowchart layouts alone. Both runs read the
 * rules first and then load the story, collecting story problems as findings while error is kept
 * for what stops the run. runChecks goes on past findings so that one run reports as much as it
 * can, whereas runFlowLayouts stops at the first stage with errors.
 */
#include "tools/storycheck/StorycheckRun.h"

#include <optional>

#include "engine/backend/sdl/SdlTextBackend.h"
#include "engine/platform/files/FileUtils.h"
#include "tools/storycheck/Checks.h"
#include "tools/storycheck/FlowLayouts.h"

namespace storycheck {

bool runChecks(const StorycheckOptions& options, CheckResult& result, std::string& error) {
  if (!readStoryRules(options.rulesFile, result.rules, error)) return false;
  Findings& findings = result.findings;
  result.story = loadStory(options.storyDir, findings);
  Story& story = result.story;

  checkSchema(story, findings);
  checkPages(story, result.rules, routinePagesOfGame(), findings);
  // Kept because their line widths are measured further down, once the text backend exists.
  const EndingTexts endings = checkEndingTexts(options.storyDir, findings);
  if (story.complete()) {
    checkPaths(story, result.rules, findings);
  } else {
    findings.warning(options.storyDir, -1,
                     "reachability and props are not checked until every situation file reads");
  }
  checkPlaceNotes(story, findings);
  // Stays empty without a package folder. Page texts are then not measured, but the ending texts
  // still are, since their width comes from constants.
  std::optional<PlayScreen> screen;
  if (options.packageDir.empty()) {
    findings.error(options.storyDir, -1,
                   "no package folder to look for the place pictures and the play screen in");
  } else {
    checkPlaces(story, options.packageDir,
                options.allowMissingPictures ? Severity::Warning : Severity::Error, findings);
    screen = playScreenOfPackage(options.packageDir, findings);
  }

  // Fonts are opened at the content scale, as on screen.
  engine::SdlTextBackend text(nullptr, kContentScale);
  if (!options.fontFile.empty()) text.setFontOverride(options.fontFile, 0);
  if (screen) checkTextFit(story, *screen, text, findings);
  checkEndingTextFit(endings, text, findings);
  engine::FileUtils::destroyInstance();
  // True even when there are errors among the findings; main counts them for the exit code.
  return true;
}

int runFlowLayouts(const StorycheckOptions& options, Findings& findings, std::string& error) {
  StoryRules rules;
  if (!readStoryRules(options.rulesFile, rules, error)) return 2;
  const Story story = loadStory(options.storyDir, findings);
  engine::FileUtils::destroyInstance();
  // Stops before anything is written, so no layouts come from a story that failed to load.
  // Warnings do not stop it.
  if (findings.errorCount() > 0) return 1;
  return writeFlowLayouts(story, rules, options.flowLayoutsDir, error) ? 0 : 2;
}

}  // namespace storycheck
