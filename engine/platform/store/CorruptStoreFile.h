#pragma once
// Moving aside a store file SQLite cannot read. The player's progress may still be in there
// (a recovery tool can often read half a damaged file), so it is renamed, never deleted.

#include <ctime>
#include <string>
#include <vector>

namespace engine {

// "<path>.corrupt-<UTC time>", with ".1", ".2"... added when that name is taken.
std::string corruptStoreName(const std::string& path, std::time_t when);

// Renames the file together with its -wal, -shm and -journal companions, so they keep working
// as one database and none of them is replayed into the fresh file made at the old path.
// Returns the new name of the main file, or an empty string (logged) when any part of the set
// could not be moved.
std::string moveCorruptStoreAside(const std::string& path);

// The side files a store that was deleted or renamed left under its old name, where another
// copy of the game still on that store may be using them: a fresh store made under the name
// must not take them for its own. Renamed "<base>.detached-<UTC time><suffix>"; returns false
// (logged) when one could not be.
bool moveDetachedSideFilesAside(const std::string& base, const std::vector<std::string>& suffixes);

}  // namespace engine
