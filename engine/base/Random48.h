#pragma once
// The 48-bit linear congruential generator of the POSIX drand48 family, written out so that
// every platform draws the same numbers (Windows' C library has no lrand48): the game's
// seeded choices stay what they are on Linux, where the C library's lrand48 gives the same.

#include <cstdint>

namespace engine {

class Random48 {
 public:
  // Unseeded, it starts where the GNU C library's unseeded state does (zero).
  Random48() = default;
  explicit Random48(long seed) { setSeed(seed); }

  // As srand48: the low 32 bits of the seed are the high bits of the state, 0x330E the low.
  void setSeed(long seed);
  // As lrand48: the next number, in [0, 2^31).
  long next();

  // The process-wide generator, the one srand48 and lrand48 share in C: the game seeds it from
  // the clock and draws from it on the main thread.
  static Random48& shared();

 private:
  uint64_t state_ = 0;
};

}  // namespace engine
