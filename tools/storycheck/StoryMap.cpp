#include "tools/storycheck/StoryMap.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Catalogue.h"

extern char** environ;

namespace storycheck {
namespace {

// The face that covers the Chinese texts; dot sizes the boxes by it.
constexpr const char* kMapFont = "Noto Sans CJK SC";
constexpr int kExcerptCharacters = 8;
constexpr const char* kOptionColour[2] = {"#2277cc", "#9a9a9a"};
constexpr const char* kGameOverColour = "#c0392b";
constexpr const char* kEndingColour = "#b8860b";
constexpr const char* kHomeColour = "#2e8b57";
constexpr const char* kReadFill = "#cfe8ff";

// A quoted dot string. dot reads backslash escapes of its own in labels (\N, \l...), so a
// backslash in a story text is doubled.
std::string dotString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string nodeId(const PageRef& page) {
  return dotString(page.first + "_" + std::to_string(page.second));
}

// The first line of the text, cut after a few characters (whole UTF-8 sequences).
std::string excerpt(const std::string& text) {
  const std::string line = text.substr(0, text.find('\n'));
  int characters = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const bool lead = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    if (lead && characters++ == kExcerptCharacters) return line.substr(0, i) + "…";
  }
  return line;
}

std::string nodeLine(const Story& story, const StoryRules& rules, const std::set<PageRef>* read,
                     const PageRef& page) {
  const QuizData& quiz = *story.page(page)->quiz;
  const std::string ending = rules.endingOf(page);
  std::string label = std::to_string(page.second) + "  " + excerpt(quiz.text);
  std::string attributes;
  if (!ending.empty()) {
    label = std::to_string(page.second) + "  ending: " + ending + "\n" + excerpt(quiz.text);
    attributes += std::string(", shape=doubleoctagon, penwidth=2, color=\"") + kEndingColour + "\"";
  } else if (page == rules.wayHome) {
    attributes += std::string(", shape=house, penwidth=2, color=\"") + kHomeColour + "\"";
  } else if (quiz.status == 1) {
    label = std::to_string(page.second) + "  GAME OVER\n" + excerpt(quiz.text);
    attributes += std::string(", shape=octagon, penwidth=2, color=\"") + kGameOverColour + "\"";
  }
  if (read && read->count(page)) {
    attributes += std::string(", style=\"rounded,filled\", fillcolor=\"") + kReadFill + "\"";
  }
  return "    " + nodeId(page) + " [label=" + dotString(label) +
         ", tooltip=" + dotString(quiz.text) + attributes + "];\n";
}

std::string legend(const Story& story, const std::set<PageRef>* read) {
  std::string text =
      "blue: option A (right)   grey: option B (left)   red octagon: game over   "
      "gold double octagon: ending   green house: the way home";
  if (read) {
    int pages = 0, seen = 0;
    for (const SituationFile& file : story.situations) {
      for (size_t n = 0; n < file.pages.size(); ++n) {
        ++pages;
        seen += read->count(PageRef(file.name, static_cast<int>(n))) ? 1 : 0;
      }
    }
    text += "\nfilled: read (" + std::to_string(seen) + " of " + std::to_string(pages) + " pages)";
  }
  return text;
}

}  // namespace

std::string storyMapDot(const Story& story, const StoryRules& rules,
                        const std::set<PageRef>* read) {
  std::ostringstream dot;
  dot << "digraph story {\n"
      << "  graph [fontname=" << dotString(kMapFont)
      << ", fontsize=14, labelloc=b, label=" << dotString(legend(story, read))
      << ", newrank=true, nodesep=0.25, ranksep=0.35];\n"
      << "  node [fontname=" << dotString(kMapFont)
      << ", fontsize=10, shape=box, style=rounded, margin=\"0.08,0.03\"];\n"
      << "  edge [arrowsize=0.6];\n";
  for (const SituationFile& file : story.situations) {
    const int index = situationOfName(file.name);
    dot << "  subgraph " << dotString("cluster_" + file.name) << " {\n"
        << "    label=" << dotString(situationTitle(index) + "  " + file.name)
        << "; style=rounded; color=\"#8899aa\";\n";
    for (size_t n = 0; n < file.pages.size(); ++n)
      dot << nodeLine(story, rules, read, PageRef(file.name, static_cast<int>(n)));
    dot << "  }\n";
  }
  for (const StoryEdge& edge : storyEdges(story, rules)) {
    dot << "  " << nodeId(edge.from) << " -> " << nodeId(edge.to);
    if (edge.option < 0) {
      dot << " [style=dashed, constraint=false, label=\"home\", fontname=" << dotString(kMapFont)
          << ", fontsize=9, color=\"" << kHomeColour << "\", fontcolor=\"" << kHomeColour << "\"]";
    } else {
      dot << " [color=\"" << kOptionColour[edge.option] << "\""
          << (edge.from.first != edge.to.first ? ", penwidth=1.8" : "") << "]";
    }
    dot << ";\n";
  }
  dot << "}\n";
  return dot.str();
}

bool writeStoryMap(const std::string& dot, const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  const std::string extension = fs::path(path).extension().string();
  if (extension == ".dot") {
    std::ofstream out(path, std::ios::binary);
    out << dot;
    if (!out) error = path + ": cannot be written";
    return static_cast<bool>(out);
  }
  if (extension != ".svg" && extension != ".png" && extension != ".pdf") {
    error = path + ": the map is written as .svg, .png, .pdf or .dot";
    return false;
  }

  // dot reads the graph from a private temporary file: no shell, no fixed name to race for.
  std::error_code ec;
  std::string source = (fs::temp_directory_path(ec) / "storycheck-XXXXXX.dot").string();
  const int fd = ::mkstemps(source.data(), 4);
  if (fd < 0) {
    error = "cannot make a temporary file for dot";
    return false;
  }
  const bool written =
      ::write(fd, dot.data(), dot.size()) == static_cast<ssize_t>(dot.size()) && ::close(fd) == 0;
  if (!written) {
    fs::remove(source, ec);
    error = "cannot write the temporary file for dot";
    return false;
  }

  const std::string format = "-T" + extension.substr(1);
  const std::string output = "-o" + path;
  std::string program = "dot";
  char* argv[] = {program.data(), const_cast<char*>(format.c_str()),
                  const_cast<char*>(output.c_str()), source.data(), nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, "dot", nullptr, nullptr, argv, environ);
  int status = 0;
  const bool ran = spawned == 0 && ::waitpid(child, &status, 0) == child;
  fs::remove(source, ec);
  if (spawned != 0) {
    error = "cannot run dot (install graphviz)";
    return false;
  }
  if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "dot could not draw " + path;
    return false;
  }
  return true;
}

}  // namespace storycheck
