#pragma once
// One page of a situation, read from the situation's story file "<name>.plist": a root array
// whose element n is page n. Page 99 asks for the opening page and reads element 0.
// Immutable once read; the play scene retains the page it shows.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

class QuizData : public engine::Ref {
 public:
  static constexpr int kOpeningPage = 99;
  static constexpr int kOptionCount = 3;

  // Never fails: a page that does not exist (or a missing file) comes back empty.
  static QuizData* create(const std::string& situation, int page);
  bool init(const std::string& situation, int page);

  // Every value reads as text first (a string as it is, an integer in decimal, a real with
  // seven decimals, a boolean as "true"/"false"); a number is then that text's leading
  // decimal integer (0 without one), and a flag is true only for the number 1.
  static std::string valueAsText(const engine::Value& value);
  static int leadingInteger(const std::string& text);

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
};
