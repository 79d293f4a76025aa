#include <sys/stat.h>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/audio/SoundHardware.h"

namespace engine {
namespace {

bool exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

// ALSA lists its cards here; with none the file says so (or is missing without ALSA).
bool hasAlsaCard() {
  std::ifstream cards("/proc/asound/cards");
  if (!cards) return false;
  std::string line;
  while (std::getline(cards, line)) {
    if (line.find("no soundcards") != std::string::npos) return false;
    if (line.find_first_not_of(" \t") != std::string::npos) return true;
  }
  return false;
}

// A sound server may play somewhere without a local card (a network sink, a null sink).
bool hasSoundServer() {
  if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  const std::string folder(runtime);
  return exists(folder + "/pulse/native") || exists(folder + "/pipewire-0");
}

}  // namespace

bool soundOutputMayExist() {
  return hasAlsaCard() || hasSoundServer();
}

}  // namespace engine
