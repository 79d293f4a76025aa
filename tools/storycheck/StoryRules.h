#pragma once
// What the page scripts do that the story files have to agree with, read from
// story_rules.txt (the one copy): the pages that hand over to an ending, the page that takes
// the hero home by itself, and the props each page adds to the item node or looks up there.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace storycheck {

using PageRef = std::pair<std::string, int>;  // situation name, page number

struct EndingPage {
  std::string ending;  // the ending's name, as the catalogue spells it
  PageRef page;
};

struct PropOp {
  enum class Kind { Refresh, Add, Need };
  Kind kind = Kind::Refresh;
  int tag = 0;
  std::string prop;  // empty for Refresh, and for a Need that takes any prop under the tag
};

struct StoryRules {
  std::vector<EndingPage> endings;  // in the catalogue's ending order
  PageRef wayHome;
  std::map<PageRef, std::vector<PropOp>> props;  // in the order the page's script runs them

  bool isEndingPage(const PageRef& page) const;
  // The ending a page hands over to, or "".
  std::string endingOf(const PageRef& page) const;
};

// false and "FILE line N: ..." in `error` for the first line it cannot use. Endings must
// be the catalogue's eight, each once, in its order; situations must be the catalogue's.
bool parseStoryRules(const std::string& text, const std::string& fileName, StoryRules& rules,
                     std::string& error);
bool readStoryRules(const std::string& path, StoryRules& rules, std::string& error);

}  // namespace storycheck
