#pragma once
// The player's own files: progress, settings, what the game tracks. Nobody else on the machine
// has any business reading them, so what the game creates is open to its owner only. What
// already exists keeps its mode: a folder the player made (or pointed the game at) is theirs.
//
// One file per platform, chosen by CMake: PrivateFilesPosix.cpp (modes 0700 and 0600) and
// PrivateFilesWindows.cpp, where a folder under the player's profile is private already (its
// access list is the profile's) and a private folder or file is simply a folder or a file.
// Names are UTF-8.

#include <cstdint>
#include <string>
#include <system_error>

namespace engine {

constexpr unsigned kPrivateFileMode = 0600;
constexpr unsigned kPrivateFolderMode = 0700;

// Like std::filesystem::create_directories, but every folder it makes is kPrivateFolderMode;
// folders that exist are left as they are. False (and `error` set) when `path` is not a folder
// afterwards.
bool createPrivateFolder(const std::string& path, std::error_code& error);

// Makes an empty file of kPrivateFileMode unless something is at `path` already. False only
// when there was nothing and nothing could be made (errno tells why).
bool createPrivateFileIfMissing(const std::string& path);

// Appends `text` to the file at `path` (made kPrivateFileMode when missing) in one write to a
// file opened for appending, so the texts of two copies of the game never interleave or split.
// When the file is not empty and `text` would take it past `limit` bytes, it is renamed to
// `oldPath` first (replacing the one there) and a new file started, unless another copy of the
// game rotated it a moment ago. False when the text was not wholly written.
bool appendToRotatingPrivateFile(const std::string& path, const std::string& oldPath,
                                 const std::string& text, std::uintmax_t limit);

}  // namespace engine
