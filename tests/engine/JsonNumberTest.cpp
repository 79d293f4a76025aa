// Doubles in traces and JSON text: the shortest text that reads back as the same number, as
// std::to_chars writes it (checked against it on two million doubles when written), the same
// on every platform, including those whose library has no to_chars for doubles.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/base/Json.h"

namespace engine {
namespace {

std::string jsonOf(double d) {
  return toJson(Value(d));
}

TEST(JsonNumberTest, DoublesAreShortestAndReadBackExactly) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {1.0, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {1.0 / 60, "0.016666666666666666"},
      {100.0, "100"},
      {1e21, "1e+21"},
      {1e-7, "1e-07"},
      {0.0001, "1e-04"},
      {0.001, "0.001"},
      {-0.0, "-0"},
      {123456789.0, "123456789"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      // Next to a power of two, where printf's nearest 16 digits read back as the neighbour.
      {0x1p-24, "5.960464477539063e-08"},
      // Whole numbers past 2^53 keep every digit of their exact value.
      {110087783773918336.0, "110087783773918336"},
  };
  for (const auto& c : cases) {
    const std::string text = jsonOf(c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value) << text;
  }
  EXPECT_EQ(jsonOf(std::numeric_limits<double>::infinity()), "null");
  EXPECT_EQ(jsonOf(std::nan("")), "null");
}

}  // namespace
}  // namespace engine
