#pragma once
// The pages a player has read, from the game's store file: the marks "read_<situation>_<n>"
// that the play scene writes for every page it shows (the opening page as page 0).

#include <optional>
#include <set>
#include <string>

#include "tools/storycheck/StoryRules.h"

namespace storycheck {

// The store is opened read-only, so not one value in it changes (the game's own store would
// move a file it cannot read aside); like any reader of a WAL database, SQLite may leave its
// empty -wal and -shm companions beside it. nullopt and a message in `error` when the file
// is not a store.
std::optional<std::set<PageRef>> readProgress(const std::string& storePath, std::string& error);

// The page a store key marks as read, if it is one: "read_sky_tree_3" -> (sky_tree, 3).
std::optional<PageRef> pageOfReadKey(const std::string& key);

}  // namespace storycheck
