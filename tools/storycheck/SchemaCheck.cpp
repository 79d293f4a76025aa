// The schema: exactly the fourteen keys, and values stored so that the game's reading rules
// give what the author wrote. Anything reads as something (a boolean as "true", a real with
// seven decimals, a word as the number 0), so the question is never "does it parse" but
// "does it read as what it looks like".

#include <cmath>
#include <set>

#include "tools/storycheck/Checks.h"

namespace storycheck {
namespace {

using engine::Value;

// The three groups together make up the fourteen keys: nine texts, four numbers and one flag. A
// key added to the text or number list is at once required, known and type-checked by checkPage.
const char* const kTextKeys[] = {"text",           "option_text_0",  "option_place_0",
                                 "option_text_1",  "option_place_1", "option_text_2",
                                 "option_place_2", "place",          "title_name"};
const char* const kNumberKeys[] = {"status", "option_next_0", "option_next_1", "option_next_2"};
const char* const kFlagKey = "use_title";

std::string typeName(const Value& value) {
  switch (value.type()) {
    case Value::Type::Null:
      return "nothing";
    case Value::Type::Bool:
      return value.asBool() ? "<true/>" : "<false/>";
    case Value::Type::Int:
      return "an <integer>";
    case Value::Type::Real:
      return "a <real>";
    case Value::Type::String:
      return "a <string>";
    case Value::Type::Array:
      return "an <array>";
    case Value::Type::Dict:
      return "a <dict>";
  }
  return "?";
}

// Blanks, an optional sign and digits, and nothing after them.
bool isWholeDecimal(const std::string& text) {
  // An empty or all-blank text has no first character and is no number. " -12" passes; a lone "+"
  // fails, as no digit follows the sign, and so does "12 " with its trailing blank.
  size_t i = text.find_first_not_of(" \t\n");
  if (i == std::string::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// The severity counts only beside a message; with an empty one it is a mere filler.
struct Judgement {
  Severity severity;
  std::string message;
};

// An empty message: the value is stored as it should be.
Judgement judgeNumber(const char* key, const Value& value) {
  // Worked out with QuizData's own functions, so the message quotes the number the game will
  // really get.
  const int reads = QuizData::leadingInteger(QuizData::valueAsText(value));
  const std::string readsAs = "reads as " + std::to_string(reads);
  const std::string head = std::string("\"") + key + "\" is " + typeName(value);
  switch (value.type()) {
    case Value::Type::Int:
      return {Severity::Warning, ""};
    case Value::Type::String:
      // A string such as "3" still looks like the number it gives, so it is only a warning; "3a"
      // or a word is an error.
      if (isWholeDecimal(value.asString())) {
        return {Severity::Warning, head + " \"" + value.asString() + "\" (" + readsAs +
                                       "); store numbers as <integer>"};
      }
      return {Severity::Error, head + " \"" + value.asString() + "\", which " + readsAs};
    case Value::Type::Real:
      // A whole real such as 2.0 loses nothing when read as an integer, so it only warns; 2.5
      // cannot keep its fraction and is an error.
      if (std::floor(value.asReal()) == value.asReal()) {
        return {Severity::Warning, head + " (" + readsAs + "); store numbers as <integer>"};
      }
      return {Severity::Error, head + " " + QuizData::valueAsText(value) + ", which " + readsAs};
    default:
      return {Severity::Error, head + ", which " + readsAs + "; it must be an <integer>"};
  }
}

// Judges the flag in three steps: booleans first, then the rules shared with the number keys, then
// the range 0 to 1.
Judgement judgeFlag(const Value& value) {
  const int reads = QuizData::leadingInteger(QuizData::valueAsText(value));
  const std::string head = std::string("\"") + kFlagKey + "\" is " + typeName(value);
  // Only <true/> loses what was written. <false/> marks no chapter entry either way, so it warns
  // and the page stays well formed.
  if (value.type() == Value::Type::Bool) {
    // The trap the reading rules warn about: <true/> reads as the text "true", so as 0.
    return {value.asBool() ? Severity::Error : Severity::Warning,
            head + ", which reads as " + std::to_string(reads) +
                " (no chapter entry); write <integer>" + (value.asBool() ? "1" : "0") +
                "</integer>"};
  }
  Judgement number = judgeNumber(kFlagKey, value);
  if (number.severity == Severity::Error) return number;
  // This outranks a mere storage warning: the integer 2 passes judgeNumber without a message and
  // the string "2" with a warning, yet both end as errors here, while the string "1" keeps its
  // warning.
  if (reads != 0 && reads != 1) {
    return {Severity::Error, head + " " + std::to_string(reads) +
                                 ": only 1 marks a chapter entry, so it must be 0 or 1"};
  }
  return number;
}

// Each error found here also clears page.wellFormed; a warning leaves it as it was, and nothing
// here sets it back to true. One page can give several findings, since only a page that is no dict
// ends the check early.
void checkPage(const SituationFile& file, int number, StoryPage& page, Findings& findings) {
  if (!page.raw.isDict()) {
    findings.error(file.path, number, "is " + typeName(page.raw) + ", not a <dict> page");
    page.wellFormed = false;
    return;
  }
  std::set<std::string> known;
  for (const char* key : kTextKeys)
    known.insert(key);
  for (const char* key : kNumberKeys)
    known.insert(key);
  known.insert(kFlagKey);

  // known is a sorted set, so missing keys are reported in alphabetical order, not in the order of
  // the lists above.
  for (const std::string& key : known) {
    if (!page.raw.has(key)) {
      findings.error(file.path, number, "lacks the key \"" + key + "\"");
      page.wellFormed = false;
    }
  }
  for (const auto& entry : page.raw.asDict()) {
    if (!known.count(entry.first)) {
      findings.error(file.path, number, "has the unknown key \"" + entry.first + "\"");
      page.wellFormed = false;
    }
  }
  for (const char* key : kTextKeys) {
    const Value& value = page.raw[key];
    // A missing key has been reported already; asking has() first keeps it from being reported
    // again as a value of the wrong type.
    if (page.raw.has(key) && !value.isString()) {
      findings.error(file.path, number,
                     std::string("\"") + key + "\" is " + typeName(value) + ", which reads as \"" +
                         QuizData::valueAsText(value) + "\"; it must be a <string>");
      page.wellFormed = false;
    }
  }
  // Shared by the number keys and the flag, so that both treat an empty message as no finding.
  auto report = [&](const Judgement& judgement) {
    if (judgement.message.empty()) return;
    findings.add(judgement.severity, file.path, number, judgement.message);
    if (judgement.severity == Severity::Error) page.wellFormed = false;
  };
  for (const char* key : kNumberKeys) {
    if (page.raw.has(key)) report(judgeNumber(key, page.raw[key]));
  }
  if (page.raw.has(kFlagKey)) report(judgeFlag(page.raw[kFlagKey]));
}

}  // namespace

// The story is taken by non-const reference because the check records its verdict in each page as
// well as in the findings.
void checkSchema(Story& story, Findings& findings) {
  for (SituationFile& file : story.situations) {
    for (size_t n = 0; n < file.pages.size(); ++n)
      checkPage(file, static_cast<int>(n), file.pages[n], findings);
  }
}

}  // namespace storycheck
