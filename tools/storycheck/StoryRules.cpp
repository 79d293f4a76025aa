/*
 * Turns the line-based rules text into a StoryRules. readStoryRules loads the whole file and hands
 * it to parseStoryRules, which splits each line into words and picks a branch by the first one.
 * The helpers check page references and prop operations and only return false; the parser words
 * the message, with file name and line number, and stops at the first bad line. The count of
 * endings and the home line can only be judged on the whole text, so they are checked after the
 * loop.
 */
#include "tools/storycheck/StoryRules.h"

#include <fstream>
#include <sstream>

#include "app/Catalogue.h"

namespace storycheck {
namespace {

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;)
    out.push_back(word);
  return out;
}

// Strips \r too: the file is opened in binary mode, so getline leaves the \r of a CRLF line ending
// in place.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Whole-word decimal numbers only: "12x" is a typo here, not 12.
bool number(const std::string& word, int& out) {
  // Six digits at most keep the value within 999999, so std::stoi cannot overflow. A sign is
  // refused as well, and out stays untouched on failure.
  if (word.empty() || word.size() > 6) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  out = std::stoi(word);
  return true;
}

bool pageRef(const std::string& situation, const std::string& page, PageRef& out) {
  if (situationOfName(situation) < 0) return false;
  // Set before the page number is checked, so out is not to be used after a false.
  out.first = situation;
  return number(page, out.second);
}

bool propOp(const std::string& text, PropOp& op) {
  const std::vector<std::string> w = words(text);
  if (w.size() == 1 && w[0] == "R") {
    op = PropOp{PropOp::Kind::Refresh, 0, ""};
    return true;
  }
  // "A 12 lamp" gives Add, tag 12, prop lamp; "A 12" matches no form and ends at the last return.
  if (w.size() == 3 && w[0] == "A") {
    op = PropOp{PropOp::Kind::Add, 0, w[2]};
    return number(w[1], op.tag);
  }
  if ((w.size() == 2 || w.size() == 3) && w[0] == "N") {
    op = PropOp{PropOp::Kind::Need, 0, w.size() == 3 ? w[2] : ""};
    return number(w[1], op.tag);
  }
  return false;
}

}  // namespace

bool StoryRules::isEndingPage(const PageRef& page) const {
  return !endingOf(page).empty();
}

std::string StoryRules::endingOf(const PageRef& page) const {
  for (const EndingPage& ending : endings) {
    if (ending.page == page) return ending.ending;
  }
  return std::string();
}

bool parseStoryRules(const std::string& text, const std::string& fileName, StoryRules& rules,
                     std::string& error) {
  // After a failure rules holds whatever was read up to the bad line, so callers must not use it.
  rules = StoryRules();
  bool haveHome = false;
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++lineNumber;
    // Without a '#', find gives npos and substr keeps the whole line.
    const std::string line = trimmed(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    const std::string where = fileName + " line " + std::to_string(lineNumber) + ": ";
    const std::vector<std::string> w = words(line);
    if (w[0] == "ending") {
      EndingPage ending;
      // The number stored so far is the index of the ending due next: with two stored, this line
      // must name endingName(2).
      const int expected = static_cast<int>(rules.endings.size());
      if (w.size() != 4 || !pageRef(w[2], w[3], ending.page)) {
        error = where + "expected \"ending NAME SITUATION PAGE\"";
        return false;
      }
      if (w[1] != endingName(expected)) {
        error = where + "the endings go in the catalogue's order; expected \"" +
                endingName(expected) + "\" here";
        return false;
      }
      ending.ending = w[1];
      rules.endings.push_back(ending);
    } else if (w[0] == "home") {
      if (w.size() != 3 || !pageRef(w[1], w[2], rules.wayHome)) {
        error = where + "expected \"home SITUATION PAGE\"";
        return false;
      }
      // A later home line replaces an earlier one.
      haveHome = true;
    } else if (w[0] == "props") {
      const auto colon = line.find(':');
      // Without a colon head is empty and the size test below fails, so colon + 1 is only reached
      // with a real position.
      const std::vector<std::string> head =
          words(colon == std::string::npos ? std::string() : line.substr(0, colon));
      PageRef page;
      if (head.size() != 3 || !pageRef(head[1], head[2], page)) {
        error = where + "expected \"props SITUATION PAGE: OP, OP...\"";
        return false;
      }
      // A second props line for the same page appends to the first one's operations.
      std::vector<PropOp>& ops = rules.props[page];
      std::istringstream list(line.substr(colon + 1));
      // An empty item between two commas is refused by propOp, but a comma at the very end yields
      // no further item.
      for (std::string item; std::getline(list, item, ',');) {
        PropOp op;
        if (!propOp(item, op)) {
          error = where + "\"" + trimmed(item) + "\" is not R, A TAG PROP or N TAG [PROP]";
          return false;
        }
        ops.push_back(op);
      }
    } else {
      error = where + "unknown kind \"" + w[0] + "\"";
      return false;
    }
  }
  if (static_cast<int>(rules.endings.size()) != kEndingCount) {
    error = fileName + ": names " + std::to_string(rules.endings.size()) + " ending pages, not " +
            std::to_string(kEndingCount);
    return false;
  }
  if (!haveHome) {
    error = fileName + ": has no \"home\" line";
    return false;
  }
  return true;
}

bool readStoryRules(const std::string& path, StoryRules& rules, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseStoryRules(text.str(), path, rules, error);
}

}  // namespace storycheck
