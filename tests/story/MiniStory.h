#pragma once
// A tiny story that keeps every rule, for storycheck's tests: each of the ten situations has
// an arrival (page 0) with two ways on, a game over (page 1), a page that leads on to the
// next situation (page 2), and, in the first eight, the page of one ending (page 3). The last
// situation's page 3 is the way home; asakusa has no page 3. Every page plays at home, which
// the README describes. A case breaks one thing and looks for the finding.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/Catalogue.h"
#include "engine/base/Value.h"
#include "engine/platform/files/PropertyList.h"
#include "tools/storycheck/Checks.h"
#include "tools/storycheck/StoryRules.h"

namespace ministory {

using engine::Value;
using engine::ValueArray;
using engine::ValueDict;

inline ValueDict page(const std::string& text, int status, const std::string& place0, int next0,
                      const std::string& place1, int next1, bool chapter) {
  return ValueDict{{"text", Value(text)},
                   {"status", Value(status)},
                   {"option_text_0", Value("向前走")},
                   {"option_place_0", Value(place0)},
                   {"option_next_0", Value(next0)},
                   {"option_text_1", Value("回头")},
                   {"option_place_1", Value(place1)},
                   {"option_next_1", Value(next1)},
                   {"option_text_2", Value("")},
                   {"option_place_2", Value("")},
                   {"option_next_2", Value(0)},
                   {"place", Value("home")},
                   {"use_title", Value(chapter ? 1 : 0)},
                   {"title_name", Value(chapter ? "一章" : "")}};
}

inline int lastSituation() {
  return kSituationCount - 1;
}
inline bool hasEnding(int situation) {
  return situation < kEndingCount;
}
inline bool hasPage3(int situation) {
  return hasEnding(situation) || situation == lastSituation();
}

// Situation name -> its pages.
inline std::map<std::string, ValueArray> pages() {
  std::map<std::string, ValueArray> story;
  for (int i = 0; i < kSituationCount; ++i) {
    const std::string s = situationName(i);
    const std::string next = i + 1 < kSituationCount ? situationName(i + 1) : s;
    ValueArray& p = story[s];
    p.push_back(Value(page("平男到了。", 0, s, 1, s, 2, true)));
    p.push_back(Value(page("轰！游戏结束。", 1, s, 0, s, 0, false)));
    if (i == lastSituation()) {
      p.push_back(Value(page("该回家了。", 0, s, 3, s, 1, false)));
    } else if (hasPage3(i)) {
      p.push_back(Value(page("往前还是留下？", 0, next, 0, s, 3, false)));
    } else {
      p.push_back(Value(page("往前还是留下？", 0, next, 0, s, 1, false)));
    }
    if (hasEnding(i)) p.push_back(Value(page("结局。", 2, s, 0, s, 0, true)));
    if (i == lastSituation()) p.push_back(Value(page("平男回家了。", 2, s, 0, s, 0, false)));
  }
  return story;
}

inline std::string rulesText() {
  std::string text;
  for (int i = 0; i < kEndingCount; ++i)
    text += "ending " + endingName(i) + " " + situationName(i) + " 3\n";
  text += "home " + situationName(lastSituation()) + " 3\n";
  return text;
}

inline storycheck::RoutinePages routines() {
  storycheck::RoutinePages table;
  for (int i = 0; i < kSituationCount; ++i) {
    table[situationName(i)] = hasPage3(i) ? std::set<int>{0, 1, 2, 3} : std::set<int>{0, 1, 2};
  }
  return table;
}

// The situation files, the ending texts and the README that describes the one place.
inline void write(const std::filesystem::path& folder,
                  const std::map<std::string, ValueArray>& story) {
  std::filesystem::create_directories(folder);
  for (const auto& [name, list] : story)
    std::ofstream(folder / (name + ".plist")) << engine::toXmlPropertyList(Value(list));
  ValueArray endings;
  for (int i = 0; i < kEndingCount; ++i)
    endings.push_back(Value("终。"));
  std::ofstream(folder / "ending.plist") << engine::toXmlPropertyList(Value(endings));
  std::ofstream(folder / "README.md") << "# The story\n\n## Places\n\n- `home` — a bedroom.\n";
}

}  // namespace ministory
