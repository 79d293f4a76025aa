/*
 * Collects findings in the order they are reported and turns them into a sorted listing, one line
 * each. Both error and warning go through add, which appends to the one list; the counts are
 * worked out from that list at each call, so they can't drift from it. Printing sorts a copy and
 * leaves the stored order as found.
 */
#include "tools/storycheck/Findings.h"

#include <algorithm>

namespace storycheck {

void Findings::error(const std::string& file, int page, const std::string& message) {
  add(Severity::Error, file, page, message);
}

void Findings::warning(const std::string& file, int page, const std::string& message) {
  add(Severity::Warning, file, page, message);
}

void Findings::add(Severity severity, const std::string& file, int page,
                   const std::string& message) {
  findings_.push_back(Finding{severity, file, page, message});
}

int Findings::errorCount() const {
  return static_cast<int>(std::count_if(findings_.begin(), findings_.end(), [](const Finding& f) {
    return f.severity == Severity::Error;
  }));
}

int Findings::warningCount() const {
  // With two severities, whatever is not an error is a warning; a third severity would be counted
  // here too.
  return static_cast<int>(findings_.size()) - errorCount();
}

std::string Findings::format(const Finding& finding) {
  std::string line = finding.file;
  // Page 0 is a real page, so the test is for negative numbers: page 3 gives "FILE: page 3: error:
  // ...", page -1 gives "FILE: error: ...".
  if (finding.page >= 0) line += ": page " + std::to_string(finding.page);
  line += finding.severity == Severity::Error ? ": error: " : ": warning: ";
  line += finding.message;
  return line;
}

void Findings::print(std::FILE* out) const {
  // By file and page, so that an author works through one file at a time; within a page in
  // the order the checks found them.
  std::vector<Finding> sorted = findings_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
    return a.file != b.file ? a.file < b.file : a.page < b.page;
  });
  for (const Finding& finding : sorted) {
    const std::string line = format(finding);
    std::fprintf(out, "%s\n", line.c_str());
  }
}

}  // namespace storycheck
