#include "engine/platform/store/UserDefault.h"

#include <climits>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/base/Utf8Paths.h"
#include "engine/platform/store/CorruptStoreFile.h"
#include "engine/platform/store/PrivateFiles.h"
#include "engine/platform/store/StoreFileSync.h"

namespace engine {
namespace {

constexpr const char* kTag = "UserDefault";
constexpr int kClosingSaveAttempts = 3;

std::unique_ptr<UserDefault>& instanceSlot() {
  static std::unique_ptr<UserDefault> instance;
  return instance;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
  auto& instance = instanceSlot();
  if (!instance) instance = std::make_unique<UserDefault>();
  return instance.get();
}

void UserDefault::destroyInstance() {
  instanceSlot().reset();
}

UserDefault::~UserDefault() {
  close();
}

bool UserDefault::isPersistent() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return database_.isOpen();
}

void UserDefault::setLockWait(int milliseconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  database_.setLockWait(milliseconds);
}

bool UserDefault::open(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  closeLocked();
  // What the previous file held belongs to it; only writes it never received carry over.
  for (auto it = values_.begin(); it != values_.end();) {
    it = pending_.count(it->first) ? std::next(it) : values_.erase(it);
  }
  memoryWarningGiven_ = true;  // every way out below that stays in memory says so itself

  if (path.empty()) {
    ENGINE_LOGW(kTag, "no store path given; progress stays in memory and will not be saved");
    return false;
  }
  // Absolute, because SQLite here reads a name starting with "file:" as a URI.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(pathFromUtf8(path), error);
  if (!error && absolute.has_parent_path()) {
    createPrivateFolder(utf8FromPath(absolute.parent_path()), error);
  }
  if (error) {
    ENGINE_LOGW(kTag, "cannot make a place for %s (%s); progress stays in memory", path.c_str(),
                error.message().c_str());
    return false;
  }
  if (!attachLocked(utf8FromPath(absolute))) return false;
  ENGINE_LOGI(kTag, "opened %s (%zu values)", path_.c_str(), values_.size());
  commitLocked(true);
  return true;
}

// Opens the file at `path` for this session: what the session wrote and the file lacks is
// saved with the next commit. Anything but a file in use is logged here.
bool UserDefault::attachLocked(const std::string& path) {
  ValueDict entries;
  StoreStatus status = database_.open(path, entries);
  if (status == StoreStatus::Corrupt) status = replaceCorruptFileLocked(path, entries);
  if (status == StoreStatus::Busy) {
    // Another copy of the game is in the middle of something long; try again at every save.
    if (!waitingForLock_) {
      ENGINE_LOGW(kTag,
                  "%s is locked by another program (%s); progress stays in memory until "
                  "it can be saved there",
                  path.c_str(), database_.lastError().c_str());
    }
    path_ = path;
    waitingForLock_ = true;
    memoryWarningGiven_ = true;
    return false;
  }
  waitingForLock_ = false;
  if (status != StoreStatus::Ok) {
    ENGINE_LOGW(kTag, "cannot use %s (%s); progress stays in memory and will not be saved",
                path.c_str(), database_.lastError().c_str());
    path_.clear();
    memoryWarningGiven_ = true;
    return false;
  }
  path_ = path;
  memoryWarningGiven_ = false;
  takeEntriesLocked(entries);
  return true;
}

// The file's values become the session's, except where the session has written its own;
// whatever the session knows and the file does not have is saved into it. For a file opened
// at start that is only the writes made before; for a fresh file after the old one was lost
// it is everything.
void UserDefault::takeEntriesLocked(ValueDict& entries) {
  std::unordered_set<std::string> inFile;
  for (auto& [key, value] : entries) {
    inFile.insert(key);
    if (!pending_.count(key)) values_[key] = std::move(value);
  }
  for (const auto& entry : values_) {
    if (!inFile.count(entry.first)) pending_.insert(entry.first);
  }
}

// The file under path_ is not the one the session has been saving into (it was found damaged,
// or it was deleted, renamed or replaced); the session moves on to whatever the name now holds.
bool UserDefault::reattachLocked(bool damaged) {
  const std::string path = path_;
  const std::string reason = database_.lastError();
  database_.close();
  if (damaged) {
    // Moved aside here already; attachLocked makes the fresh file.
    const std::string keptAs = moveCorruptStoreAside(path);
    if (keptAs.empty()) {
      ENGINE_LOGE(kTag, "no usable store at %s (%s); progress stays in memory", path.c_str(),
                  reason.c_str());
      path_.clear();
      memoryWarningGiven_ = true;
      return false;
    }
    ENGINE_LOGW(kTag,
                "%s could not be read (%s); kept it as %s and started a fresh store with the "
                "%zu values of this session",
                path.c_str(), reason.c_str(), keptAs.c_str(), values_.size());
  } else {
    ENGINE_LOGW(kTag,
                "%s was deleted or replaced while the game ran; saving the %zu values of "
                "this session to the store now there",
                path.c_str(), values_.size());
    // The whole folder may have gone.
    std::error_code ignored;
    createPrivateFolder(utf8FromPath(pathFromUtf8(path).parent_path()), ignored);
  }
  return attachLocked(path);
}

StoreStatus UserDefault::replaceCorruptFileLocked(const std::string& path, ValueDict& entries) {
  const std::string reason = database_.lastError();
  database_.close();
  const std::string keptAs = moveCorruptStoreAside(path);
  if (keptAs.empty()) return StoreStatus::Failed;
  ENGINE_LOGW(kTag, "%s could not be used (%s); kept it as %s and started a fresh store",
              path.c_str(), reason.c_str(), keptAs.c_str());
  return database_.open(path, entries);
}

void UserDefault::close() {
  std::lock_guard<std::mutex> lock(mutex_);
  closeLocked();
}

void UserDefault::closeLocked() {
  if (path_.empty()) return;
  // The last save before quitting: another copy's lock gets more than one chance to go away.
  bool saved = false;
  for (int attempt = 0; attempt < kClosingSaveAttempts && !saved; ++attempt) {
    saved = commitLocked(false);
  }
  if (!saved && !pending_.empty()) {
    ENGINE_LOGE(kTag, "%zu values could not be saved to %s before closing it (%s)", pending_.size(),
                path_.c_str(), database_.lastError().c_str());
  }
  database_.close();
  path_.clear();
  waitingForLock_ = false;
  // The values stay readable, but what is written from now on has nowhere to go.
  memoryWarningGiven_ = false;
}

void UserDefault::flush() {
  commitPending();
}

void UserDefault::commitPending() {
  std::lock_guard<std::mutex> lock(mutex_);
  warnIfInMemory();
  commitLocked(true);
}

bool UserDefault::commitLocked(bool reportFailure) {
  if (path_.empty()) return false;
  if (waitingForLock_ && !attachLocked(path_)) return false;
  if (database_.isDetached() && !reattachLocked(false)) return false;
  if (pending_.empty()) return true;

  auto pendingEntries = [this] {
    ValueDict entries;
    entries.reserve(pending_.size());
    for (const std::string& key : pending_)
      entries.emplace_back(key, values_[key]);
    return entries;
  };
  StoreStatus status = database_.write(pendingEntries());
  if (status == StoreStatus::Corrupt) {
    // Damage found mid-session: the fresh file gets everything this session knows.
    if (!reattachLocked(true)) return false;
    status = database_.write(pendingEntries());
  }
  if (status != StoreStatus::Ok) {
    // Locked too long, disk full or similar: everything stays pending for the next save.
    if (reportFailure) {
      ENGINE_LOGE(kTag, "could not save %zu values to %s (%s); they go with the next save",
                  pending_.size(), path_.c_str(), database_.lastError().c_str());
    }
    return false;
  }
  pending_.clear();
  storeFileSaved();
  return true;
}

void UserDefault::warnIfInMemory() {
  if (database_.isOpen() || memoryWarningGiven_) return;
  memoryWarningGiven_ = true;
  ENGINE_LOGW(kTag, "no store file open; values live in memory only and will not be saved");
}

const Value* UserDefault::find(const std::string& key) {
  warnIfInMemory();
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* value = find(key);
  return value ? value->asBool(defaultValue) : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* value = find(key);
  if (!value) return defaultValue;
  // The out-of-range fallback folds "does not convert" into the range check: neither that nor
  // a 64-bit integer some other tool wrote is an int of ours.
  const int64_t number = value->asInt(static_cast<int64_t>(INT_MAX) + 1);
  return number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* value = find(key);
  return value ? value->asString(defaultValue) : defaultValue;
}

void UserDefault::store(const std::string& key, Value value, Value traced) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    warnIfInMemory();
    values_[key] = std::move(value);
    pending_.insert(key);
  }
  // Outside the lock: a trace sink is free to read the store back.
  Trace::emit("store", {{"key", Value(key)}, {"value", std::move(traced)}});
}

// Bools are held as the integers the file will give back, so a key reads the same before and
// after a restart.
void UserDefault::setBoolForKey(const std::string& key, bool value) {
  store(key, Value(value ? 1 : 0), Value(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
  store(key, Value(value), Value(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  store(key, Value(value), Value(value));
}

}  // namespace engine
