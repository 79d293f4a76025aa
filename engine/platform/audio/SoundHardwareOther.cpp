#include "engine/platform/audio/SoundHardware.h"

namespace engine {

// Nobody has taught the game to look on this platform: SDL finds out.
bool soundOutputMayExist() {
  return true;
}

}  // namespace engine
