#pragma once
// Where the game's files are and what is in them. Story pages, atlases, pictures, sounds
// and fonts are all named relative to the resource search paths; the first folder that
// has the file wins, so a folder added at the front overrides the ones behind it.
//
// Every call is safe from any thread (lookups work on a copy of the search paths taken
// under a lock), but a missing file is reported to the event trace, which is main-thread
// only: off the main thread, read only files known to exist.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class FileUtils {
 public:
  // Larger files are refused rather than read in part.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  static FileUtils* getInstance();
  static void destroyInstance();

  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;

  // Folders get a trailing '/'; an empty entry stands for the working directory.
  void setSearchPaths(const std::vector<std::string>& paths);
  // A folder already in the list moves to the requested end.
  void addSearchPath(const std::string& path, bool front = false);
  std::vector<std::string> searchPaths() const;

  // Names come from content as well as from code, so only a name that stays inside a
  // folder is looked up: relative, no ".." part, no NUL byte. Anything else names a file
  // the search paths never vouched for.
  static bool isSearchableName(const std::string& name);

  // The first search-path folder that has a regular file of that name; "" when there is
  // none or the name is not searchable. Only the search paths are looked at: the working
  // directory counts only when it is one of them ("" or ".").
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;

  // The whole file; false (and `bytes` empty) when it is missing, unreadable or larger
  // than kMaxFileBytes. A missing file logs one warning and emits
  // Trace "missing" {file: name}; a name that is not searchable logs one warning.
  bool readFile(const std::string& name, std::string& bytes) const;

  // Hears every name a lookup finds, on the thread that looked (so it must be thread-safe):
  // which files a run uses, for the browser build's first download. Set it before the game
  // looks anything up; none by default.
  using FoundObserver = std::function<void(const std::string& name)>;
  void setFoundObserver(FoundObserver observer);

  // The root of a property list file; null on any failure.
  Value readValueFromPlist(const std::string& name) const;
  // Empty when the file is missing, unreadable or its root is not an array.
  ValueArray readArrayFromPlist(const std::string& name) const;
  // An empty dict when the file is missing, unreadable or its root is not a dict.
  Value readDictFromPlist(const std::string& name) const;

 private:
  FileUtils() = default;
  ~FileUtils() = default;

  mutable std::mutex mutex_;
  std::vector<std::string> searchPaths_;
  FoundObserver foundObserver_;
};

}  // namespace engine
