/*
 * Loads pages of a situation's plist into QuizData objects and tolerates malformed content: a
 * missing page or key is logged and reads as empty, and the object is still made. create and
 * createAll both lead to read, which copies the fields out of one page's dictionary; create opens
 * the file for a single page, createAll once for the whole list. Names have to pass
 * isSituationName before the file that fileOf names is opened.
 */
#include "story/QuizData.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "app/Catalogue.h"
#include "engine/base/Log.h"
#include "engine/base/StringFormat.h"
#include "engine/platform/files/FileUtils.h"

using engine::Value;

namespace {

constexpr const char* kTag = "QuizData";

// The root of a situation's file when it is a list of pages. A missing or unreadable file
// has been reported by the engine; a root of another kind is reported here.
bool readPages(const std::string& file, engine::ValueArray& pages) {
  Value root = engine::FileUtils::getInstance()->readValueFromPlist(file);
  if (root.isArray()) {
    // Moved, not copied: root is a local that ends with this call.
    pages = std::move(root.mutableArray());
    return true;
  }
  if (!root.isNull()) ENGINE_LOGW(kTag, "%s: the root is not a list of pages", file.c_str());
  return false;
}

// Null stands for a value that has a text form, so callers can use the result as a test.
const char* containerName(const Value& value) {
  switch (value.type()) {
    case Value::Type::Array:
      return "an array";
    case Value::Type::Dict:
      return "a dictionary";
    case Value::Type::Null:
      return "no value";
    default:
      return nullptr;
  }
}

}  // namespace

QuizData* QuizData::create(const std::string& situation, int page) {
  return engine::makeAutoreleased<QuizData>(situation, page);
}

std::vector<engine::RefPtr<QuizData>> QuizData::createAll(const std::string& situationName) {
  std::vector<engine::RefPtr<QuizData>> all;
  engine::ValueArray pages;
  if (!isSituationName(situationName) || !readPages(fileOf(situationName), pages)) return all;
  // A malformed entry gets an object too, so the position in the result stays equal to the page
  // number.
  for (size_t i = 0; i < pages.size(); ++i)
    all.emplace_back(
        engine::makeAutoreleased<QuizData>(situationName, static_cast<int>(i), pages[i]));
  return all;
}

bool QuizData::init(const std::string& situationName, int pageNumber, const Value& entry) {
  situation = situationName;
  page = pageNumber;
  read(entry);
  return true;
}

// Returns true even when nothing could be read; the text fields are then simply left as they were.
bool QuizData::init(const std::string& situationName, int pageNumber) {
  situation = situationName;
  page = pageNumber;
  // The name becomes a file name: one from outside the catalogue is never looked up.
  if (!isSituationName(situationName)) {
    ENGINE_LOGW(kTag, "no situation is named \"%s\"; its page %d reads as empty",
                situationName.c_str(), pageNumber);
    return true;
  }
  // Read anew every time: nothing is cached, so a corrected file shows at once.
  const std::string file = fileOf(situationName);
  engine::ValueArray pages;
  if (!readPages(file, pages)) return true;
  // kOpeningPage is another name for the first entry of the list. The member page keeps the number
  // that was asked for; only the lookup uses index.
  const int index = pageNumber == kOpeningPage ? 0 : pageNumber;
  if (index < 0 || static_cast<size_t>(index) >= pages.size()) {
    ENGINE_LOGW(kTag, "%s has no page %d (it has %zu); the page reads as empty", file.c_str(),
                pageNumber, pages.size());
    return true;
  }
  read(pages[static_cast<size_t>(index)]);
  return true;
}

std::string QuizData::valueAsText(const Value& value) {
  switch (value.type()) {
    case Value::Type::String:
      return value.asString();
    case Value::Type::Int:
      return std::to_string(value.asInt());
    case Value::Type::Real:
      return engine::stringFormat("%.7f", value.asReal());
    case Value::Type::Bool:
      return value.asBool() ? "true" : "false";
    default:
      return std::string();
  }
}

// Text after the digits is ignored, and text that does not start with a number gives 0: "12abc" is
// 12, "" is 0. A missing number and a written 0 therefore look the same to the caller. Values
// beyond int are clamped, "99999999999" to INT_MAX.
int QuizData::leadingInteger(const std::string& text) {
  errno = 0;
  const long parsed = std::strtol(text.c_str(), nullptr, 10);
  if (parsed > INT_MAX) return INT_MAX;
  if (parsed < INT_MIN) return INT_MIN;
  return static_cast<int>(parsed);
}

bool QuizData::isSituationName(const std::string& name) {
  return situationOfName(name) >= 0;
}

// The key becomes part of a picture's file name, so one slash, dot or capital letter refuses the
// whole key: "room_2" passes, "Room" does not.
bool QuizData::isPlaceKey(const std::string& place) {
  if (place.empty()) return false;
  for (char c : place) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

std::string QuizData::fileOf(const std::string& situationName) {
  return engine::stringFormat("%s.plist", situationName.c_str());
}

// 0 stands for an unknown name, an unreadable file and an empty list alike. The file is read again
// on every call.
int QuizData::pageCount(const std::string& situationName) {
  if (!isSituationName(situationName)) return 0;
  engine::ValueArray pages;
  return readPages(fileOf(situationName), pages) ? static_cast<int>(pages.size()) : 0;
}

std::string QuizData::placePicture() const {
  return isPlaceKey(place) ? engine::stringFormat("play_bg_%s.png", place.c_str()) : "";
}

void QuizData::read(const Value& entry) {
  const std::string file = fileOf(situation);
  if (!entry.isDict()) {
    ENGINE_LOGW(kTag, "%s page %d is not a dictionary; it reads as empty", file.c_str(), page);
    return;
  }
  // Set as soon as the entry proves to be a dictionary, even if every key in it then reads as
  // empty.
  found_ = true;
  // A page without one of its keys, or with a list where a text belongs, is malformed
  // content: the key reads as empty, and the log names what the author has to mend.
  auto field = [&](const char* key) {
    if (!entry.has(key)) {
      ENGINE_LOGW(kTag, "%s page %d has no \"%s\"; reading it as empty", file.c_str(), page, key);
      return std::string();
    }
    const Value& value = entry[key];
    if (const char* kind = containerName(value)) {
      ENGINE_LOGW(kTag, "%s page %d: \"%s\" is %s, which has no text; reading it as empty",
                  file.c_str(), page, key, kind);
    }
    // A container reaches this line too, after its warning, and valueAsText gives an empty string
    // for it.
    return valueAsText(value);
  };
  text = field("text");
  status = leadingInteger(field("status"));
  for (int i = 0; i < kOptionCount; ++i) {
    optionText[i] = field(engine::stringFormat("option_text_%d", i).c_str());
    optionPlace[i] = field(engine::stringFormat("option_place_%d", i).c_str());
    optionNext[i] = leadingInteger(field(engine::stringFormat("option_next_%d", i).c_str()));
  }
  place = field("place");
  // A missing or unreadable place has been reported above.
  if (entry.has("place") && !containerName(entry["place"]) && !isPlaceKey(place)) {
    ENGINE_LOGW(kTag,
                "%s page %d: \"place\" \"%s\" is no place key (a-z, 0-9, _); the page has no "
                "scene picture",
                file.c_str(), page, place.c_str());
  }
  // The integer 1, the text "1" and the real 1.0, which becomes "1.0000000", all switch the title
  // on.
  useTitle = leadingInteger(field("use_title")) == 1;
  titleName = field("title_name");
}
