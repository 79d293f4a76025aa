// The game's own drand48 generator against the C library's srand48/lrand48, which Linux has
// and Windows does not: the same seeds must give the same numbers, so the game's seeded
// choices do not depend on the platform.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/base/Random48.h"

namespace engine {
namespace {

std::vector<long> glibcDraws(long seed, int count) {
  srand48(seed);
  std::vector<long> draws;
  for (int i = 0; i < count; ++i)
    draws.push_back(lrand48());
  return draws;
}

std::vector<long> ownDraws(Random48& random, int count) {
  std::vector<long> draws;
  for (int i = 0; i < count; ++i)
    draws.push_back(random.next());
  return draws;
}

TEST(Random48Test, DrawsWhatTheCLibraryDrawsForTheSameSeed) {
  // Zero, small, a clock's worth, the top of 31 and 32 bits, negatives and wider-than-32-bit
  // seeds, of which only the low 32 bits count.
  const long seeds[] = {0L,          1L,  2L,          20240601L,  1767000000L,
                        0x7FFFFFFFL, -1L, -123456789L, 0x1234ABCDL};
  for (const long seed : seeds) {
    SCOPED_TRACE(seed);
    Random48 random(seed);
    EXPECT_EQ(ownDraws(random, 1000), glibcDraws(seed, 1000));
  }
  if (sizeof(long) > 4) {
    const long wide = static_cast<long>(0x5A5A00000000LL) | 77L;
    Random48 random(wide);
    EXPECT_EQ(ownDraws(random, 100), glibcDraws(wide, 100));
    Random48 low(77L);
    Random48 again(wide);
    EXPECT_EQ(ownDraws(again, 100), ownDraws(low, 100));
  }
}

TEST(Random48Test, ReseedingStartsTheSequenceAgainAndDrawsStayBelowTwoTo31) {
  Random48 random(42);
  const std::vector<long> first = ownDraws(random, 50);
  random.setSeed(42);
  EXPECT_EQ(ownDraws(random, 50), first);
  for (const long draw : first) {
    EXPECT_GE(draw, 0);
    EXPECT_LT(draw, 1L << 31);
  }
}

TEST(Random48Test, SharedIsOneGeneratorForTheWholeProcess) {
  Random48::shared().setSeed(7);
  const long first = Random48::shared().next();
  Random48 same(7);
  EXPECT_EQ(first, same.next());
  EXPECT_EQ(&Random48::shared(), &Random48::shared());
}

}  // namespace
}  // namespace engine
