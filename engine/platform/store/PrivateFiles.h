#pragma once
// The player's own files: progress, settings, what the game tracks. Nobody else on the machine
// has any business reading them, so what the game creates is open to its owner only. What
// already exists keeps its mode: a folder the player made (or pointed the game at) is theirs.

#include <system_error>

namespace engine {

constexpr unsigned kPrivateFileMode = 0600;
constexpr unsigned kPrivateFolderMode = 0700;

// Like std::filesystem::create_directories, but every folder it makes is kPrivateFolderMode;
// folders that exist are left as they are. False (and `error` set) when `path` is not a folder
// afterwards.
bool createPrivateFolder(const char* path, std::error_code& error);

// Makes an empty file of kPrivateFileMode unless something is at `path` already. False only
// when there was nothing and nothing could be made (errno tells why).
bool createPrivateFileIfMissing(const char* path);

}  // namespace engine
