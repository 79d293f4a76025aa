/*
 * Turns a loaded story into a graph description and writes it as text or as a drawing. Nodes are
 * written first, cluster by cluster, and edges after them, joined by the ids that one helper
 * builds from a page reference. Story text passes through one quoting helper on its way into the
 * graph. Building the description touches no file; the extension of the target path decides
 * afterwards how it is written.
 */
#include "tools/storycheck/StoryMap.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Catalogue.h"
#include "tools/storycheck/RunDot.h"

namespace storycheck {
namespace {

// The face that covers the Chinese texts; dot sizes the boxes by it.
constexpr const char* kMapFont = "Noto Sans CJK SC";
constexpr int kExcerptCharacters = 8;
// Indexed by option: 0 is A, 1 is B. The legend spells these colours out in words, so a change
// here needs one there too.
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

// Nodes and edges must share this id, as dot makes a new node for an id it has not seen.
std::string nodeId(const PageRef& page) {
  return dotString(page.first + "_" + std::to_string(page.second));
}

// The first line of the text, cut after a few characters (whole UTF-8 sequences).
std::string excerpt(const std::string& text) {
  const std::string line = text.substr(0, text.find('\n'));
  int characters = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    // Continuation bytes have the form 10xxxxxx; any other byte starts a character. The ninth
    // start triggers the cut just before it, so a line of exactly eight characters stays whole.
    const bool lead = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    if (lead && characters++ == kExcerptCharacters) return line.substr(0, i) + "…";
  }
  return line;
}

std::string nodeLine(const Story& story, const StoryRules& rules, const std::set<PageRef>* read,
                     const PageRef& page) {
  // The page must exist, since the lookup is used without a null test; the caller passes pages it
  // is walking over.
  const QuizData& quiz = *story.page(page)->quiz;
  const std::string ending = rules.endingOf(page);
  std::string label = std::to_string(page.second) + "  " + excerpt(quiz.text);
  std::string attributes;
  // The order of the branches matters: an ending page with status 1 is drawn as an ending, not as
  // a game over.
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
    // This style replaces the node default, so rounded is repeated here.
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
        // Counted from the story's own pages, so progress that names a page not in the story is
        // left out and seen cannot exceed pages.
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
  // Among the graph settings, newrank=true has dot rank all clusters together instead of each by
  // itself.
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
  // Written outside the clusters: inside one, an edge would pull its target page into that
  // cluster.
  for (const StoryEdge& edge : storyEdges(story, rules)) {
    dot << "  " << nodeId(edge.from) << " -> " << nodeId(edge.to);
    // Option -1 is caught here, before it could index the colour table. constraint=false keeps the
    // way home from affecting the ranks.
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
  // The match is exact, so .SVG or a path without an extension is refused.
  if (extension != ".svg" && extension != ".png" && extension != ".pdf") {
    error = path + ": the map is written as .svg, .png, .pdf or .dot";
    return false;
  }

  return runDot(dot, extension.substr(1), path, "dot could not draw " + path, error);
}

}  // namespace storycheck
