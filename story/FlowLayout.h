#pragma once
// A situation's flowchart as the build laid it out (Graphviz's dot, from the story files):
// where each page, each ending and each way out to another situation sits, and the path of
// every option's arrow. Read from the package file flow_<situation>.json; the texts come from
// the story itself, the progress from the store: the layout holds geometry and structure only.
//
// Coordinates are design units with the origin at the bottom left of the chart, as the game's.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

struct FlowNode {
  enum class Kind { Page, Ending, Exit };
  Kind kind = Kind::Page;
  int page = -1;          // Page: the page number (the opening is page 0)
  int ending = -1;        // Ending: the ending's number (0-7)
  std::string situation;  // Exit: the situation the way out leads to
  engine::Vec2 center;
  engine::Size size;
};

struct FlowEdge {
  int fromPage = -1;  // the page whose option this is
  // 0 or 1: the option ("option_*_0" is the right-hand button, A); -1 for a page's hand-over
  // to its ending, which no button makes.
  int option = -1;
  std::size_t toNode = 0;  // index into FlowLayout::nodes
  // The arrow as a polyline from its start to the tip, which touches the target's box.
  std::vector<engine::Vec2> points;
  engine::Vec2 labelAt;  // where the option's label goes (the middle of the arrow)
};

struct FlowLayout {
  std::string situation;
  engine::Size size;  // the chart's extent: every node and arrow lies in (0,0)-(size)
  std::vector<FlowNode> nodes;
  std::vector<FlowEdge> edges;

  // The node of a page, or null.
  const FlowNode* pageNode(int page) const;
};

// The file name in the package: "flow_<situation>.json".
std::string flowLayoutFile(const std::string& situation);

// Reads the situation's layout through the package's file search. Nothing, and a message in
// `error` that names the file and what is wrong with it, when it is missing or malformed.
std::optional<FlowLayout> loadFlowLayout(const std::string& situation,
                                         std::string* error = nullptr);
// The same from a file's text (the tools and the tests).
std::optional<FlowLayout> parseFlowLayout(const std::string& json, const std::string& fileName,
                                          std::string* error = nullptr);
