#pragma once
// File names are UTF-8 strings everywhere in the engine and the game. Turning one into a file
// goes through here, because the platforms disagree: on Linux a name's bytes are the name, on
// Windows a std::filesystem::path made from a std::string and std::fopen both read the bytes
// in the ANSI code page, so a folder named in any other script would not be found.

#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

// The path a UTF-8 name means (the same bytes on Linux, UTF-16 on Windows).
std::filesystem::path pathFromUtf8(const std::string& name);

// A path's name as UTF-8 again.
std::string utf8FromPath(const std::filesystem::path& path);

// std::fopen of a UTF-8 name: the same call on Linux, the wide one on Windows. `mode` is
// fopen's ("rb", "w", "a", ...). Null when the file does not open (errno tells why).
std::FILE* openUtf8(const std::string& name, const char* mode);

}  // namespace engine
