#include "app/Catalogue.h"

namespace {

struct SituationEntry {
  const char* name;
  const char* title;
};

// The dot in every title is U+30FB KATAKANA MIDDLE DOT. In the title of Tokyo the second
// character is U+FA26, the compatibility form of "du", not U+90FD: the titles are exact
// bytes and must not be normalised.
constexpr SituationEntry kSituations[kSituationCount] = {
    {"start", "醒来\u30FB家"},
    {"tachikawa", "旅行\u30FB立川"},
    {"shinjuku", "迫近的威胁\u30FB新宿"},
    {"shibuya", "前所未有之地\u30FB涉谷"},
    {"daikanyama", "时尚的巢穴\u30FB代官山"},
    {"yokohama", "异国情调的港口\u30FB横浜"},
    {"tokyo", "首\uFA26\u30FB东京"},
    {"tokyo_tower", "红色的恐怖\u30FB东京铁塔"},
    {"asakusa", "洋人聚集的地方\u30FB浅草"},
    {"sky_tree", "向天空的道路\u30FB天空树"},
};

constexpr const char* kEndings[kEndingCount] = {"soccer", "italy", "idol",        "robot",
                                                "home",   "fight", "bodybuilder", "heiwa"};

}  // namespace

std::string situationName(int value) {
  return value >= 0 && value < kSituationCount ? kSituations[value].name : "";
}

std::string situationTitle(int value) {
  return value >= 0 && value < kSituationCount ? kSituations[value].title : "";
}

std::string endingName(int value) {
  return value >= 0 && value < kEndingCount ? kEndings[value] : "";
}

int situationOfName(const std::string& name) {
  for (int i = 0; i < kSituationCount; ++i) {
    if (name == kSituations[i].name) return i;
  }
  return -1;
}
