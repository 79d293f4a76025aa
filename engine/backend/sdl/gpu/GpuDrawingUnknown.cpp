#include "engine/backend/sdl/gpu/GpuDrawing.h"

namespace engine {

// A windowing system nobody has taught the game to ask: SDL's own choice stands.
std::optional<bool> displayOffersGpuDrawing() {
  return std::nullopt;
}

}  // namespace engine
