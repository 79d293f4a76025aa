#include "engine/platform/store/CorruptStoreFile.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "UserDefault";
const char* const kCompanionSuffixes[] = {"", "-wal", "-shm", "-journal"};

bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool anyPartExists(const std::string& base) {
  for (const char* suffix : kCompanionSuffixes) {
    if (exists(base + suffix)) return true;
  }
  return false;
}

}  // namespace

std::string corruptStoreName(const std::string& path, std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  // A second damaged file within the same second must not overwrite the first one kept.
  for (int n = 1; anyPartExists(name); ++n)
    name = base + "." + std::to_string(n);
  return name;
}

std::string moveCorruptStoreAside(const std::string& path) {
  const std::string target = corruptStoreName(path, std::time(nullptr));
  for (const char* suffix : kCompanionSuffixes) {
    const std::string from = path + suffix;
    if (!exists(from)) continue;
    std::error_code error;
    std::filesystem::rename(from, target + suffix, error);
    if (error) {
      ENGINE_LOGE(kTag, "cannot move %s aside to %s: %s", from.c_str(), (target + suffix).c_str(),
                  error.message().c_str());
      return std::string();
    }
  }
  return target;
}

}  // namespace engine
