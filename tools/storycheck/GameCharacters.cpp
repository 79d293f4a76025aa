/*
 * Collects code points from two sources into one ordered set and can turn such a set into lines of
 * text. Story texts come from the parsed pages, the ending list and the situation titles; the
 * code's own texts are string literals scanned out of source files. Both pass through addText,
 * which decodes and filters them. Problems go to the caller's findings while collecting carries
 * on, so a set returned along with errors may lack characters.
 */
#include "tools/storycheck/GameCharacters.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Catalogue.h"
#include "engine/backend/sdl/text/TextLayout.h"
#include "engine/platform/files/FileUtils.h"
#include "tools/storycheck/Checks.h"
#include "tools/storycheck/SourceLiterals.h"
#include "tools/storycheck/Story.h"

namespace storycheck {

namespace {

// The closing nullptr ends the loop in gameCharacters, so new folders go before it. A name that
// yields no source file becomes an error, so renaming a folder means changing it here too.
const char* const kGameSourceFolders[] = {"app",    "story", "widgets", "net",  "native",
                                          "scenes", "play",  "launch",  nullptr};

void addText(std::set<char32_t>& characters, const std::string& utf8) {
  for (const char32_t c : engine::decodeUtf8(utf8)) {
    if (c >= 0x20 && c != 0x7F) characters.insert(c);
  }
}

bool isSourceFile(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".cpp" || extension == ".h" || extension == ".inc";
}

void addSourceFolder(std::set<char32_t>& characters, const std::filesystem::path& folder,
                     Findings& findings) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int files = 0;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || !isSourceFile(it->path())) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // A stream that failed to open is still in its failed state after the copy, so one test here
    // is enough. Such a file does not count towards `files`.
    if (!in) {
      findings.error(it->path().string(), -1, "cannot be read for its texts");
      continue;
    }
    for (const std::string& literal : stringLiterals(bytes.str()))
      addText(characters, literal);
    ++files;
  }
  if (ec || files == 0)
    findings.error(folder.string(), -1, "no game sources to take the code's texts from");
}

}  // namespace

std::set<char32_t> gameCharacters(const std::string& storyDir, const std::string& sourceDir,
                                  Findings& findings) {
  std::set<char32_t> characters;
  for (char32_t c = 0x20; c < 0x7F; ++c)
    characters.insert(c);

  const Story story = loadStory(storyDir, findings);
  for (const SituationFile& file : story.situations) {
    for (const StoryPage& page : file.pages) {
      const QuizData& quiz = *page.quiz;
      addText(characters, quiz.text);
      addText(characters, quiz.titleName);
      // The third option is never shown.
      addText(characters, quiz.optionText[0]);
      addText(characters, quiz.optionText[1]);
    }
  }
  engine::FileUtils::destroyInstance();
  for (const auto& ending : checkEndingTexts(storyDir, findings).texts)
    addText(characters, ending.second);
  for (int i = 0; i < kSituationCount; ++i)
    addText(characters, situationTitle(i));

  for (const char* const* folder = kGameSourceFolders; *folder; ++folder)
    addSourceFolder(characters, std::filesystem::path(sourceDir) / *folder, findings);
  return characters;
}

// With perLine 2, the set a, b, c gives "ab", then "c", each ended by a line break. A full last
// line resets onLine to 0, so no blank line follows it. With perLine 0 nothing is counted and no
// break is added.
std::string characterListText(const std::set<char32_t>& characters, size_t perLine) {
  std::u32string text;
  size_t onLine = 0;
  for (const char32_t c : characters) {
    text += c;
    if (perLine > 0 && ++onLine == perLine) {
      text += U'\n';
      onLine = 0;
    }
  }
  if (onLine > 0) text += U'\n';
  return engine::encodeUtf8(text);
}

}  // namespace storycheck
