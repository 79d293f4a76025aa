#pragma once
// One page of a situation, read from the situation's story file "<name>.plist": a root array
// whose element n is page n. Page 99 asks for the opening page and reads element 0.
// Immutable once read; the play scene retains the page it shows.
//
// Story content names files: a situation becomes "<name>.plist", a place the scene picture
// "play_bg_<place>.png". Only the catalogue's situations and plain place keys ever get that
// far; the fields keep what the file says, so the reader's users can quote it.

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/core/Ref.h"

class QuizData : public engine::Ref {
 public:
  static constexpr int kOpeningPage = 99;
  static constexpr int kOptionCount = 3;

  // Never fails: a page that does not exist (or a missing file) comes back empty, and a
  // situation outside the catalogue is not even looked up. Both are logged.
  static QuizData* create(const std::string& situation, int page);
  bool init(const std::string& situation, int page);
  // Every page of a situation's file from one reading of it, in page order: what create()
  // gives for each page number. Empty, as pageCount() is 0, for a name outside the catalogue
  // and for a file that is missing or no list of pages (the engine has said why).
  static std::vector<engine::RefPtr<QuizData>> createAll(const std::string& situation);
  bool init(const std::string& situation, int page, const engine::Value& entry);

  // Every value reads as text first (a string as it is, an integer in decimal, a real with
  // seven decimals, a boolean as "true"/"false"); a number is then that text's leading
  // decimal integer (0 without one), and a flag is true only for the number 1.
  static std::string valueAsText(const engine::Value& value);
  static int leadingInteger(const std::string& text);

  // One of the ten situations of the catalogue.
  static bool isSituationName(const std::string& name);
  // A place that may become part of a picture's name: [a-z0-9_]+.
  static bool isPlaceKey(const std::string& place);
  // "<situation>.plist".
  static std::string fileOf(const std::string& situation);
  // The pages of a situation's file; 0 for a name outside the catalogue and for a file that
  // is missing or no list of pages (the engine has said why).
  static int pageCount(const std::string& situation);

  // The page was in its file as a dictionary; an empty record otherwise.
  bool found() const { return found_; }
  // "play_bg_<place>.png"; "" when the place is no place key, so the page has no picture.
  std::string placePicture() const;

  std::string situation;
  int page = 0;
  std::string text;
  int status = 0;
  std::string optionText[kOptionCount];
  std::string optionPlace[kOptionCount];
  int optionNext[kOptionCount] = {0, 0, 0};
  std::string place;
  bool useTitle = false;
  std::string titleName;

 private:
  void read(const engine::Value& entry);
  bool found_ = false;
};
