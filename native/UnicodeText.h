#pragma once
// UTF-8 as the game writes it, UTF-16 as Java strings hold it. The JNI's own "modified UTF-8"
// functions are avoided on purpose: they take and give a different encoding for characters
// beyond U+FFFF (an emoji in a share text) and for NUL.
//
// Bytes that are not well-formed UTF-8 (stray continuation bytes, overlong forms, encoded
// surrogates, values above U+10FFFF, cut-off sequences) count one character each and turn into
// U+FFFD where text is converted; an unpaired surrogate in UTF-16 turns into U+FFFD as well.

#include <cstddef>
#include <string>
#include <string_view>

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// Characters (code points) in the text.
std::size_t utf8CharacterCount(std::string_view text);
// The first `count` characters, never cutting a character in two.
std::string utf8Prefix(std::string_view text, std::size_t count);
