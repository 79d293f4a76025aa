#include "engine/platform/store/UserDefault.h"

#include <climits>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/core/Trace.h"
#include "engine/platform/Log.h"
#include "engine/platform/store/CorruptStoreFile.h"

namespace engine {
namespace {

constexpr const char* kTag = "UserDefault";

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
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (!error && absolute.has_parent_path()) {
    std::filesystem::create_directories(absolute.parent_path(), error);
  }
  if (error) {
    ENGINE_LOGW(kTag, "cannot make a place for %s (%s); progress stays in memory", path.c_str(),
                error.message().c_str());
    return false;
  }

  ValueDict entries;
  StoreStatus status = database_.open(absolute.string(), entries);
  if (status == StoreStatus::Corrupt) status = replaceCorruptFileLocked(absolute.string(), entries);
  if (status != StoreStatus::Ok) {
    ENGINE_LOGW(kTag, "cannot use %s (%s); progress stays in memory and will not be saved",
                path.c_str(), database_.lastError().c_str());
    return false;
  }

  for (auto& [key, value] : entries) {
    if (!pending_.count(key)) values_[key] = std::move(value);
  }
  path_ = absolute.string();
  memoryWarningGiven_ = false;
  ENGINE_LOGI(kTag, "opened %s (%zu values)", path_.c_str(), entries.size());
  commitLocked();
  return true;
}

StoreStatus UserDefault::replaceCorruptFileLocked(const std::string& path, ValueDict& entries) {
  const std::string reason = database_.lastError();
  database_.close();
  const std::string keptAs = moveCorruptStoreAside(path);
  if (keptAs.empty()) return StoreStatus::Failed;
  ENGINE_LOGW(kTag, "%s could not be read (%s); kept it as %s and started a fresh store",
              path.c_str(), reason.c_str(), keptAs.c_str());
  return database_.open(path, entries);
}

void UserDefault::close() {
  std::lock_guard<std::mutex> lock(mutex_);
  closeLocked();
}

void UserDefault::closeLocked() {
  if (!database_.isOpen()) return;
  commitLocked();
  database_.close();
  path_.clear();
  // The values stay readable, but what is written from now on has nowhere to go.
  memoryWarningGiven_ = false;
}

void UserDefault::flush() {
  commitPending();
}

void UserDefault::commitPending() {
  std::lock_guard<std::mutex> lock(mutex_);
  warnIfInMemory();
  commitLocked();
}

bool UserDefault::commitLocked() {
  if (!database_.isOpen()) return false;
  if (pending_.empty()) return true;
  ValueDict entries;
  entries.reserve(pending_.size());
  for (const std::string& key : pending_)
    entries.emplace_back(key, values_[key]);

  StoreStatus status = database_.write(entries);
  if (status == StoreStatus::Corrupt) {
    // Damage found mid-session: the file is replaced, and since the fresh one is empty
    // everything this session knows has to be written to it, not only the latest writes.
    ValueDict ignored;
    status = replaceCorruptFileLocked(path_, ignored);
    if (status == StoreStatus::Ok) {
      entries.clear();
      for (const auto& [key, value] : values_)
        entries.emplace_back(key, value);
      status = database_.write(entries);
    }
    if (status != StoreStatus::Ok) {
      ENGINE_LOGW(kTag, "no usable store at %s (%s); progress stays in memory", path_.c_str(),
                  database_.lastError().c_str());
      database_.close();
      path_.clear();
      memoryWarningGiven_ = true;
      return false;
    }
  }
  if (status != StoreStatus::Ok) {
    // Disk full or similar: keep everything pending and try again on the next save.
    ENGINE_LOGW(kTag, "could not save %zu values to %s (%s); will retry", entries.size(),
                path_.c_str(), database_.lastError().c_str());
    return false;
  }
  pending_.clear();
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
