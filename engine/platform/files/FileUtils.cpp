/*
 * Turns a content-relative name into a file on disk and loads it whole. The plist readers call
 * readFile, which asks fullPathForFilename, which checks the name and walks a copy of the folder
 * list in order until a regular file turns up. mutex_ guards that list alone. The singleton
 * pointer has a lock of its own, and the observer is called without one, so it has to be in place
 * before lookups start.
 */
#include "engine/platform/files/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/base/Utf8Paths.h"
#include "engine/platform/files/PropertyList.h"

namespace engine {
namespace {

constexpr const char* kTag = "FileUtils";
constexpr std::size_t kReadChunk = std::size_t{1} << 16;

std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}

// Handed out by reference so that getInstance and destroyInstance can assign it; touch it only
// while holding instanceMutex().
FileUtils*& instanceSlot() {
  static FileUtils* instance = nullptr;
  return instance;
}

// Directories, sockets and the like are not files the game can load.
bool isRegularFile(const std::string& path) {
  std::error_code error;
  // The error_code overload returns false instead of throwing when the path is absent or cannot be
  // examined.
  return std::filesystem::is_regular_file(pathFromUtf8(path), error);
}

// One spelling per folder is what lets the duplicate checks compare plain strings: "res" and
// "res/" both end up as "res/".
std::string asFolder(const std::string& path) {
  if (path.empty() || path.back() == '/') return path;
  return path + '/';
}

void reportMissing(const std::string& name) {
  ENGINE_LOGW(kTag, "missing file \"%s\"", name.c_str());
  Trace::emit("missing", {{"file", Value(name)}});
}

struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

FileUtils* FileUtils::getInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  FileUtils*& instance = instanceSlot();
  if (!instance) instance = new FileUtils();
  return instance;
}

// Pointers obtained earlier from getInstance() dangle after this. The next getInstance() builds a
// fresh object with no search paths and no observer.
void FileUtils::destroyInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  FileUtils*& instance = instanceSlot();
  delete instance;
  instance = nullptr;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::vector<std::string> folders;
  for (const std::string& path : paths) {
    std::string folder = asFolder(path);
    // A repeated folder keeps its first, higher-priority place: {"a", "b", "a/"} becomes {"a/",
    // "b/"}.
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(std::move(folder));
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  searchPaths_ = std::move(folders);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::string folder = asFolder(path);
  std::lock_guard<std::mutex> lock(mutex_);
  // Erasing before inserting turns a repeated add into a move: with {"a/", "b/"}, adding "a" at
  // the back gives {"b/", "a/"}.
  searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), folder),
                     searchPaths_.end());
  searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), std::move(folder));
}

std::vector<std::string> FileUtils::searchPaths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return searchPaths_;
}

bool FileUtils::isSearchableName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
  // Looks at whole parts between slashes, so "a/../b" is refused while "a..b/c" passes. Each round
  // moves start past the slash just found; after the last part it is size() + 1, which ends the
  // loop.
  for (std::size_t start = 0; start <= name.size();) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (end - start == 2 && name.compare(start, 2, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (!isSearchableName(name)) return std::string();
  // The loop runs over a copy, so mutex_ is not held during disk access or the observer call, and
  // an observer may itself use the search-path methods without deadlocking.
  for (const std::string& folder : searchPaths()) {
    std::string candidate = folder + name;
    if (isRegularFile(candidate)) {
      if (foundObserver_) foundObserver_(name);
      return candidate;
    }
  }
  return std::string();
}

void FileUtils::setFoundObserver(FoundObserver observer) {
  foundObserver_ = std::move(observer);
}

bool FileUtils::isFileExist(const std::string& name) const {
  return !fullPathForFilename(name).empty();
}

bool FileUtils::readFile(const std::string& name, std::string& bytes) const {
  bytes.clear();
  // An empty name is simply not there; any other refused name is reported as such.
  if (!name.empty() && !isSearchableName(name)) {
    ENGINE_LOGW(kTag, "not looked up: \"%s\" is no name inside the search paths", name.c_str());
    return false;
  }
  const std::string path = fullPathForFilename(name);
  if (path.empty()) {
    reportMissing(name);
    return false;
  }
  const std::unique_ptr<std::FILE, FileClose> file(openUtf8(path, "rb"));
  if (!file) {
    ENGINE_LOGE(kTag, "cannot open \"%s\": %s", path.c_str(), std::strerror(errno));
    return false;
  }

  const auto refuseTooLarge = [&]() {
    ENGINE_LOGE(kTag, "\"%s\" is larger than %zu bytes; not read", path.c_str(), kMaxFileBytes);
    bytes.clear();
    return false;
  };

  // Read to the end rather than trusting the size on disk, which may change under us;
  // one byte past the limit tells a file that is too large.
  std::error_code sizeError;
  const auto sizeOnDisk = std::filesystem::file_size(pathFromUtf8(path), sizeError);
  if (!sizeError && sizeOnDisk > kMaxFileBytes) return refuseTooLarge();
  if (!sizeError) bytes.reserve(static_cast<std::size_t>(sizeOnDisk) + 1);
  std::size_t used = 0;
  for (;;) {
    // Requests add up to at most kMaxFileBytes + 1, and room is at least 1 because the loop ends
    // once used passes the limit. A 100,000-byte file takes two rounds: 65,536 bytes, then 34,464
    // of the 65,536 asked for, and that short count ends the loop.
    const std::size_t room = std::min(kReadChunk, kMaxFileBytes + 1 - used);
    bytes.resize(used + room);
    const std::size_t got = std::fread(&bytes[used], 1, room, file.get());
    used += got;
    if (got < room || used > kMaxFileBytes) break;
  }
  // Drops the unfilled tail of the last chunk. A short count may mean end of file or an error,
  // which ferror tells apart next.
  bytes.resize(used);
  if (std::ferror(file.get())) {
    ENGINE_LOGE(kTag, "cannot read \"%s\": %s", path.c_str(), std::strerror(errno));
    bytes.clear();
    return false;
  }
  if (used > kMaxFileBytes) return refuseTooLarge();
  return true;
}

// Null stands for a failed read as well as a refused document, both logged where they happen, so
// the typed readers below warn only about a non-null root of the wrong type.
Value FileUtils::readValueFromPlist(const std::string& name) const {
  std::string bytes;
  if (!readFile(name, bytes)) return Value();
  return parsePropertyList(bytes, name);
}

ValueArray FileUtils::readArrayFromPlist(const std::string& name) const {
  Value root = readValueFromPlist(name);
  if (root.isArray()) return std::move(root.mutableArray());
  if (!root.isNull()) ENGINE_LOGW(kTag, "\"%s\": the root is not an array", name.c_str());
  return ValueArray();
}

Value FileUtils::readDictFromPlist(const std::string& name) const {
  Value root = readValueFromPlist(name);
  if (root.isDict()) return root;
  if (!root.isNull()) ENGINE_LOGW(kTag, "\"%s\": the root is not a dict", name.c_str());
  return Value(ValueDict());
}

}  // namespace engine
