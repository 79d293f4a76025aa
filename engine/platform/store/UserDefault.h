#pragma once
// The player's progress and settings, kept in one SQLite file. "Nothing lost" is the promise:
//
// - Every value lives in memory too, so reads always see the latest write, saved or not.
// - Writes are saved in one transaction by flush() / commitPending(); the app calls
//   commitPending() when it goes to the background or quits, and close() and the destructor
//   save as well. A saved value survives the process being killed.
// - A file SQLite cannot read, or anything that is no file at all, is renamed
//   "<file>.corrupt-<UTC time>" (never deleted) and a fresh store takes its place. Where no
//   file can be written at all, and before open(), the values live in memory only and the
//   game runs on its defaults; a warning says so once.
// - A store deleted, renamed or replaced while the game runs is noticed at the next save:
//   whatever store is then under the name gets every value the session has that it lacks.
// - Two copies of the game may share one file. Each writes only the keys it has set itself
//   (the last save of a key wins), so neither puts its old view of the other's keys back; a
//   save waits for the other copy's lock. A save that still fails is logged as an error and
//   its values go with the next save; closing tries a few times before it gives up.
//
// Values keep SQLite's types: bools are stored as the integers 0 and 1. A key read as another
// type converts the way engine::Value does (an int reads as a bool by being non-zero, "12"
// reads as the int 12, 12 reads as the string "12"); what does not convert gives the default.
//
// Thread safety: calls may come from any thread (Android delivers "going to the background"
// on its own thread, where commitPending() must finish before the app is frozen). The set
// calls report to the event trace, so they belong on the main thread like the trace itself.

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Value.h"
#include "engine/platform/store/StoreDatabase.h"

namespace engine {

class UserDefault {
 public:
  // The game's one store, made on first use; destroyInstance() saves what is pending and
  // closes it. Create and destroy it on the main thread.
  static UserDefault* getInstance();
  static void destroyInstance();

  UserDefault() = default;
  ~UserDefault();
  UserDefault(const UserDefault&) = delete;
  UserDefault& operator=(const UserDefault&) = delete;

  // Saves and closes any file already open, then opens or creates the one at `path` (and its
  // missing parent folders). Writes made before open() and not yet saved are kept and win
  // over what the file holds. False when the store is left in memory.
  bool open(const std::string& path);
  // Saves what is pending and closes the file. The values stay readable; later writes live
  // in memory only until the next open().
  void close();
  // True while writes can reach a file.
  bool isPersistent() const;
  // How long a save waits for another copy of the game to release the file; from the next
  // open() on.
  void setLockWait(int milliseconds);

  bool getBoolForKey(const std::string& key, bool defaultValue);
  int getIntegerForKey(const std::string& key, int defaultValue);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue);

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setStringForKey(const std::string& key, const std::string& value);

  // Both save every write made so far; flush() is what the game calls after something worth
  // keeping, commitPending() what the app calls on its way to the background or out.
  void flush();
  void commitPending();

 private:
  const Value* find(const std::string& key);
  void store(const std::string& key, Value value, Value traced);
  void warnIfInMemory();
  bool commitLocked(bool reportFailure);
  void closeLocked();
  bool attachLocked(const std::string& path);
  bool reattachLocked(bool damaged);
  void takeEntriesLocked(ValueDict& entries);
  StoreStatus replaceCorruptFileLocked(const std::string& path, ValueDict& entries);

  mutable std::mutex mutex_;
  StoreDatabase database_;
  std::string path_;  // the file open, or the one another copy kept locked at open()
  bool waitingForLock_ = false;
  std::unordered_map<std::string, Value> values_;
  std::unordered_set<std::string> pending_;  // keys whose value the file does not have yet
  bool memoryWarningGiven_ = false;
};

}  // namespace engine
