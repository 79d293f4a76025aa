#include "story/QuizData.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/platform/Log.h"
#include "engine/platform/StringFormat.h"
#include "engine/platform/files/FileUtils.h"

using engine::Value;

QuizData* QuizData::create(const std::string& situation, int page) {
  return engine::makeAutoreleased<QuizData>(situation, page);
}

bool QuizData::init(const std::string& situationName, int pageNumber) {
  situation = situationName;
  page = pageNumber;
  // Read anew every time: nothing is cached, so a corrected file shows at once.
  const engine::ValueArray pages = engine::FileUtils::getInstance()->readArrayFromPlist(
      engine::stringFormat("%s.plist", situationName.c_str()));
  const int index = pageNumber == kOpeningPage ? 0 : pageNumber;
  if (index >= 0 && static_cast<size_t>(index) < pages.size()) read(pages[index]);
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

int QuizData::leadingInteger(const std::string& text) {
  errno = 0;
  const long parsed = std::strtol(text.c_str(), nullptr, 10);
  if (parsed > INT_MAX) return INT_MAX;
  if (parsed < INT_MIN) return INT_MIN;
  return static_cast<int>(parsed);
}

void QuizData::read(const Value& entry) {
  if (!entry.isDict()) {
    ENGINE_LOGW("QuizData", "%s.plist page %d is not a dictionary; it reads as empty",
                situation.c_str(), page);
    return;
  }
  // A page without one of its keys is malformed content: the key reads as empty, and the
  // log names what the author has to add.
  auto field = [&](const char* key) {
    if (!entry.has(key)) {
      ENGINE_LOGW("QuizData", "%s.plist page %d has no \"%s\"; reading it as empty",
                  situation.c_str(), page, key);
    }
    return valueAsText(entry[key]);
  };
  text = field("text");
  status = leadingInteger(field("status"));
  for (int i = 0; i < kOptionCount; ++i) {
    optionText[i] = field(engine::stringFormat("option_text_%d", i).c_str());
    optionPlace[i] = field(engine::stringFormat("option_place_%d", i).c_str());
    optionNext[i] = leadingInteger(field(engine::stringFormat("option_next_%d", i).c_str()));
  }
  place = field("place");
  useTitle = leadingInteger(field("use_title")) == 1;
  titleName = field("title_name");
}
