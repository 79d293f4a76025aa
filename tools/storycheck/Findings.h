#pragma once
// What storycheck found, in the order it found it. An error is content the game plays
// wrongly (or not at all); a warning is content that plays but is probably not what the
// author meant. Only errors make the check fail.

#include <cstdio>
#include <string>
#include <vector>

namespace storycheck {

enum class Severity { Warning, Error };

struct Finding {
  Severity severity = Severity::Error;
  std::string file;  // as the reader should open it
  int page = -1;     // -1: the file as a whole
  std::string message;
};

class Findings {
 public:
  void error(const std::string& file, int page, const std::string& message);
  void warning(const std::string& file, int page, const std::string& message);
  void add(Severity severity, const std::string& file, int page, const std::string& message);

  const std::vector<Finding>& all() const { return findings_; }
  int errorCount() const;
  int warningCount() const;

  // "FILE: page N: error: MESSAGE", one a line, by file and page.
  static std::string format(const Finding& finding);
  void print(std::FILE* out) const;

 private:
  std::vector<Finding> findings_;
};

}  // namespace storycheck
