#pragma once
// Every character the game can draw, for fonts cut down to just those: the story's page
// texts, option labels and chapter titles, the ending texts, the situation titles, each
// string literal of the game's own source folders (its buttons, pop-ups, messages and the
// staff roll), and printable ASCII (numbers and anything the web API may send in English).
// Control characters such as the line break are drawn as nothing and left out.

#include <set>
#include <string>

#include "tools/storycheck/Findings.h"

namespace storycheck {

// `sourceDir` is the source tree, whose game folders (everything above the engine) are read.
// A story or source folder that cannot be read is an error finding: a list that misses a
// file's characters would let a font that cannot draw them pass.
std::set<char32_t> gameCharacters(const std::string& storyDir, const std::string& sourceDir,
                                  Findings& findings);

// The characters in code-point order, UTF-8, `perLine` to a line (the line breaks are no
// part of the set).
std::string characterListText(const std::set<char32_t>& characters, size_t perLine = 50);

}  // namespace storycheck
