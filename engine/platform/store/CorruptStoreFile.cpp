#include "engine/platform/store/CorruptStoreFile.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Utf8Paths.h"

namespace engine {
namespace {

constexpr const char* kTag = "UserDefault";
const std::vector<std::string> kWholeSet = {"", "-wal", "-shm", "-journal"};

bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(pathFromUtf8(path), error));
}

bool anyPartExists(const std::string& base) {
  for (const std::string& suffix : kWholeSet) {
    if (exists(base + suffix)) return true;
  }
  return false;
}

std::string keptName(const std::string& path, const char* why, std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = path + "." + why + "-" + stamp;
  std::string name = base;
  // A second file set aside within the same second must not overwrite the first one kept.
  for (int n = 1; anyPartExists(name); ++n)
    name = base + "." + std::to_string(n);
  return name;
}

// Renames each part of the set that exists; the target's name for the main file, or "".
std::string moveAside(const std::string& path, const char* why,
                      const std::vector<std::string>& suffixes) {
  const std::string target = keptName(path, why, std::time(nullptr));
  for (const std::string& suffix : suffixes) {
    const std::string from = path + suffix;
    if (!exists(from)) continue;
    std::error_code error;
    // Renames a symbolic link itself, never what it leads to.
    std::filesystem::rename(pathFromUtf8(from), pathFromUtf8(target + suffix), error);
    if (error) {
      ENGINE_LOGE(kTag, "cannot move %s aside to %s: %s", from.c_str(), (target + suffix).c_str(),
                  error.message().c_str());
      return std::string();
    }
  }
  return target;
}

}  // namespace

std::string corruptStoreName(const std::string& path, std::time_t when) {
  return keptName(path, "corrupt", when);
}

std::string moveCorruptStoreAside(const std::string& path) {
  return moveAside(path, "corrupt", kWholeSet);
}

bool moveDetachedSideFilesAside(const std::string& base, const std::vector<std::string>& suffixes) {
  return !moveAside(base, "detached", suffixes).empty();
}

}  // namespace engine
