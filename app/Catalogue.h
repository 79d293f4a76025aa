#pragma once
// The ten situations and eight endings of the story, with their keys and titles. The names
// are the keys of everything else: story files, progress keys, tracking names.

#include <cstdint>
#include <string>

enum class Situation : int32_t {
  Start = 0,
  Tachikawa = 1,
  Shinjuku = 2,
  Shibuya = 3,
  Daikanyama = 4,
  Yokohama = 5,
  Tokyo = 6,
  TokyoTower = 7,
  Asakusa = 8,
  SkyTree = 9,
};
constexpr int kSituationCount = 10;

enum class Ending : int32_t {
  Soccer = 0,
  Italy = 1,
  Idol = 2,
  Robot = 3,
  Home = 4,
  Fight = 5,
  Bodybuilder = 6,
  Heiwa = 7,
};
constexpr int kEndingCount = 8;

// Each returns a new string; an empty one for a value outside its enumeration.
std::string situationName(int value);
std::string situationTitle(int value);
std::string endingName(int value);
// The situation of a name, or -1.
int situationOfName(const std::string& name);
