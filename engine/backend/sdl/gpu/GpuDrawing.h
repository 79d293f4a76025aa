#pragma once
// Whether the display can draw with a graphics card at all. Where it cannot, SDL's GL
// renderer runs on Mesa's software rasteriser (llvmpipe): that costs about 70 ms to start,
// some 60 MiB of memory for LLVM, and more CPU per frame than SDL's own software renderer,
// which draws the same pictures. One implementation per windowing system, chosen by the build.

#include <optional>

namespace engine {

// true: a GPU driver is on offer; false: GL could only be software; nullopt: cannot tell
// (another windowing system, or the display could not be asked).
std::optional<bool> displayOffersGpuDrawing();

}  // namespace engine
