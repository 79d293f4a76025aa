#pragma once
// The string literals of a C++ source file, with their escapes decoded: the texts the code
// can hand to a label. Comments, character literals and digit separators are stepped over,
// so a quote inside them starts no string.

#include <string>
#include <vector>

namespace storycheck {

// Each literal's text in UTF-8, in source order ("\u30FB" becomes the character itself, a
// raw string keeps what stands between its delimiters). An unterminated literal runs to the
// end of the file.
std::vector<std::string> stringLiterals(const std::string& source);

}  // namespace storycheck
