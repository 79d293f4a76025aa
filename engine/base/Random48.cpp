#include "engine/base/Random48.h"

namespace engine {

namespace {

constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;

}  // namespace

void Random48::setSeed(long seed) {
  // Only 32 bits of the seed count, also where long is 64 bits wide.
  const uint64_t low32 = static_cast<uint64_t>(seed) & 0xFFFFFFFFULL;
  state_ = (low32 << 16) | 0x330E;
}

long Random48::next() {
  state_ = (kMultiplier * state_ + kIncrement) & kMask;
  return static_cast<long>(state_ >> 17);
}

Random48& Random48::shared() {
  static Random48 generator;
  return generator;
}

}  // namespace engine
