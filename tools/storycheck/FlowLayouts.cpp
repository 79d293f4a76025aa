/*
 * Turns each situation of a story into a flowchart file, with Graphviz's dot choosing the
 * positions. The path runs from planFlowChart (boxes and arrows without positions) through
 * flowChartDot (the plan as dot's input) and placeFlowChart (dot's answer put back into the plan)
 * to flowLayoutJson, with writeFlowLayouts driving it. The two sides of dot are tied together by
 * index alone: node 3 is called n3 and edge 5 has the id e5, so the same plan, in the same order,
 * must go to both flowChartDot and placeFlowChart.
 */
#include "tools/storycheck/FlowLayouts.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/Catalogue.h"
#include "engine/base/Json.h"
#include "engine/base/StringFormat.h"
#include "tools/storycheck/RunDot.h"

namespace storycheck {
namespace {

using nlohmann::json;

// dot measures in points, 72 to the inch; a design unit is one point, so a box of w units is
// w/72 inches wide and dot's coordinates are design units as they come.
constexpr double kPointsPerInch = 72.0;
// Tight but legible: boxes of a rank 7 units apart, ranks 14 apart (labelled arrows take a
// rank of their own for the label, so two of those between pages).
constexpr const char* kGraphSpacing = "nodesep=0.1, ranksep=0.2";
// A short arrowhead (5 units): the screen draws its own at the tip.
constexpr const char* kArrowSize = "0.5";
// Points a cubic piece of dot's spline becomes; its curves stay smooth at the chart's scale.
constexpr int kStepsPerPiece = 4;

// The far end of an arrow before its box has an index. An exit leaves number at -1; a page or an
// ending leaves situation empty.
struct Target {
  FlowNode::Kind kind = FlowNode::Kind::Page;
  int number = -1;        // the page or the ending
  std::string situation;  // the exit's
};

int characterCount(const std::string& text) {
  int count = 0;
  // UTF-8 continuation bytes have the top bits 10 and are skipped, so a character counts once
  // however many bytes it takes: a three-byte character followed by "a" gives 2, not 4.
  for (char c : text)
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Where an option (or the way home) leads in this situation's chart; nothing for a page that
// does not exist, which the checks report.
std::optional<Target> targetOf(const std::string& situation, int pages, const std::string& place,
                               int next) {
  // A target in the same situation becomes a page box, with kOpeningPage drawn as page 0. The
  // range check matters beyond this function, because planFlowChart uses the page number directly
  // as a node index.
  if (place == situation) {
    const int page = next == QuizData::kOpeningPage ? 0 : next;
    if (page < 0 || page >= pages) return std::nullopt;
    return Target{FlowNode::Kind::Page, page, ""};
  }
  // For another situation the page number is dropped: the chart shows that the reader leaves, not
  // where they arrive, so all ways into one situation can share a box.
  if (!QuizData::isSituationName(place)) return std::nullopt;
  return Target{FlowNode::Kind::Exit, -1, place};
}

// The ending's number is its position in rules.endings; -1 means that the page hands over to none.
int endingIndex(const StoryRules& rules, const PageRef& page) {
  for (size_t i = 0; i < rules.endings.size(); ++i) {
    if (rules.endings[i].page == page) return static_cast<int>(i);
  }
  return -1;
}

// "x,y" of dot's output.
bool readPoint(const std::string& text, engine::Vec2& out) {
  double x = 0, y = 0;
  char comma = 0;
  std::istringstream in(text);
  // The classic locale keeps "." as the decimal point whatever the global locale is.
  in.imbue(std::locale::classic());
  if (!(in >> x >> comma >> y) || comma != ',') return false;
  in >> std::ws;
  // Anything but blanks after the second number is refused, so "12,30,4" fails. The test is on eof
  // alone, since skipping blanks at the very end can also set the fail bit. `out` is written only
  // on success.
  if (!in.eof()) return false;
  out = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
  return true;
}

// Evaluates one cubic piece from four consecutive control points: t = 0 gives c[0] and t = 1 gives
// c[3].
engine::Vec2 bezier(const engine::Vec2* c, float t) {
  const float u = 1.0f - t;
  return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t);
}

// An edge's "pos": [s,x,y] [e,x,y] and the B-spline's control points, cubic pieces sharing
// their ends. The polyline runs from the tail's border to the tip at the head's border.
bool flattenSpline(const std::string& pos, std::vector<engine::Vec2>& points) {
  // Reads up to the first ";", so of several splines in one "pos" the first is used; without a ";"
  // the whole text is read.
  std::istringstream words(pos.substr(0, pos.find(';')));
  std::vector<engine::Vec2> controls;
  std::optional<engine::Vec2> start, end;
  std::string word;
  while (words >> word) {
    engine::Vec2 p;
    // A marked word looks like "s,12,30" or "e,12,30"; the two leading characters are cut before
    // the point is read.
    const bool marked = word.size() > 2 && word[1] == ',' && (word[0] == 's' || word[0] == 'e');
    if (!readPoint(marked ? word.substr(2) : word, p)) return false;
    if (marked) {
      (word[0] == 's' ? start : end) = p;
    } else {
      controls.push_back(p);
    }
  }
  // Pieces share their end points, so n pieces have 3n + 1 controls: 4, 7, 10 and so on. An empty
  // "pos" has none and fails here too.
  if (controls.size() < 4 || (controls.size() - 1) % 3 != 0) return false;
  points.clear();
  if (start) points.push_back(*start);
  points.push_back(controls[0]);
  // With 7 controls the pieces start at 0 and 3. Each adds four points and leaves out its own
  // start, which is already in the list: 1 + 2 * 4 = 9 points, before the marked ends.
  for (size_t piece = 0; piece + 3 < controls.size(); piece += 3) {
    for (int step = 1; step <= kStepsPerPiece; ++step) {
      points.push_back(bezier(&controls[piece], static_cast<float>(step) / kStepsPerPiece));
    }
  }
  // Skipped when the curve already stops at the tip, which would otherwise add a segment of no
  // length.
  if (end && *end != points.back()) points.push_back(*end);
  return true;
}

// The point halfway along a polyline.
engine::Vec2 middleOf(const std::vector<engine::Vec2>& points) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i)
    length += points[i - 1].distance(points[i]);
  // Walks half the total length along the line. With segments of 10 and 30, half is 20: the first
  // segment leaves 10, and the point lies 10/30 of the way along the second.
  float left = length / 2;
  for (size_t i = 1; i < points.size(); ++i) {
    const float piece = points[i - 1].distance(points[i]);
    // The second test keeps a segment of no length out of the division below.
    if (piece >= left && piece > 0) {
      return points[i - 1] + (points[i] - points[i - 1]) * (left / piece);
    }
    left -= piece;
  }
  // Reached when every point coincides, when there is a single point, or when rounding leaves a
  // little length over; the last point then serves.
  return points.empty() ? engine::Vec2() : points.back();
}

// Rounds to a tenth: 12.34 becomes 12.3. A value such as -0.04 rounds to negative zero, which
// compares equal to 0 and is replaced by plain 0.
float rounded(float value) {
  const float r = std::round(value * 10.0f) / 10.0f;
  return r == 0.0f ? 0.0f : r;  // never "-0"
}

std::string number(float value) {
  std::string text = engine::stringFormat("%.1f", static_cast<double>(rounded(value)));
  // Whole numbers lose their decimal: "64.0" becomes "64", while "64.5" stays.
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text;
}

std::string pairText(float x, float y) {
  return "[" + number(x) + "," + number(y) + "]";
}

}  // namespace

FlowChartPlan planFlowChart(const Story& story, const StoryRules& rules,
                            const std::string& situation) {
  FlowChartPlan plan;
  FlowLayout& layout = plan.layout;
  layout.situation = situation;
  const SituationFile* file = story.situation(situation);
  // A situation the story does not have counts as zero pages, which gives a plan with no nodes or
  // edges.
  const int pages = file ? static_cast<int>(file->pages.size()) : 0;

  struct Wanted {
    int from;
    int option;
    Target to;
    std::string label;
  };
  // Arrows are gathered first because the endings and exits that need a box are known only once
  // every page has been seen.
  std::vector<Wanted> wanted;
  for (int n = 0; n < pages; ++n) {
    const PageRef page(situation, n);
    // Each page must carry a quiz by now; writeFlowLayouts ensures that the file was read before
    // it plans the chart.
    const QuizData& quiz = *file->pages[static_cast<size_t>(n)].quiz;
    if (page == rules.wayHome) {
      // The page's script takes the hero to the start's opening itself.
      const std::string home = situationName(static_cast<int>(Situation::Start));
      // Option -1 marks an arrow that belongs to no button. The page's own options are passed over
      // by the continue below.
      if (auto to = targetOf(situation, pages, home, 0)) wanted.push_back({n, -1, *to, ""});
      continue;
    }
    // Only pages with status 0 get option arrows, and only for their first two options.
    if (quiz.status == 0) {
      for (int option = 0; option < 2; ++option) {
        if (auto to = targetOf(situation, pages, quiz.optionPlace[option], quiz.optionNext[option]))
          wanted.push_back({n, option, *to, quiz.optionText[option]});
      }
    }
    // Tested apart from the status, so a page can have both option arrows and an arrow to its
    // ending.
    const int ending = endingIndex(rules, page);
    if (ending >= 0) wanted.push_back({n, -1, Target{FlowNode::Kind::Ending, ending, ""}, ""});
  }

  // Nodes: the pages in order, then the endings by number, then the ways out in the
  // catalogue's order.
  std::set<int> endings;
  // Sets give one box per ending or exit however many arrows lead there, and sorted numbers give
  // the same node order on each run.
  std::set<int> exits;
  for (const Wanted& w : wanted) {
    if (w.to.kind == FlowNode::Kind::Ending) endings.insert(w.to.number);
    if (w.to.kind == FlowNode::Kind::Exit) exits.insert(situationOfName(w.to.situation));
  }
  // Pages must be added first: page n is then node n, which the Page case below relies on when it
  // uses the page number as the index.
  for (int n = 0; n < pages; ++n) {
    FlowNode node;
    node.kind = FlowNode::Kind::Page;
    node.page = n;
    node.size = engine::Size(kFlowPageWidth, kFlowPageHeight);
    layout.nodes.push_back(node);
  }
  // Ending numbers may have gaps, so their node indices are looked up. With 6 pages and endings 2
  // and 5, these map to nodes 6 and 7.
  std::map<int, size_t> endingNode;
  for (int ending : endings) {
    FlowNode node;
    node.kind = FlowNode::Kind::Ending;
    node.ending = ending;
    node.size = engine::Size(kFlowEndingSide, kFlowEndingSide);
    endingNode[ending] = layout.nodes.size();
    layout.nodes.push_back(node);
  }
  std::map<std::string, size_t> exitNode;
  for (int exit : exits) {
    FlowNode node;
    node.kind = FlowNode::Kind::Exit;
    node.situation = situationName(exit);
    node.size = engine::Size(kFlowExitWidth, kFlowExitHeight);
    exitNode[node.situation] = layout.nodes.size();
    layout.nodes.push_back(node);
  }

  // Each pass adds one edge and one label size, so labelSizes[i] belongs to edges[i]; both
  // flowChartDot and placeFlowChart count on that.
  for (const Wanted& w : wanted) {
    FlowEdge edge;
    edge.fromPage = w.from;
    edge.option = w.option;
    switch (w.to.kind) {
      case FlowNode::Kind::Page:
        edge.toNode = static_cast<size_t>(w.to.number);
        break;
      case FlowNode::Kind::Ending:
        edge.toNode = endingNode[w.to.number];
        break;
      case FlowNode::Kind::Exit:
        // The key was made by turning the name into a number and back, so situationName must
        // return the name that situationOfName was given. A name that did not match would be added
        // by operator[] with index 0 and the arrow would point at page 0.
        edge.toNode = exitNode[w.to.situation];
        break;
    }
    layout.edges.push_back(edge);
    const int characters = characterCount(w.label);
    // Only the room is reserved, not the text: five characters take 40 by 10 units, and an arrow
    // without text takes none.
    plan.labelSizes.push_back(
        characters == 0 ? engine::Size()
                        : engine::Size(kFlowLabelCharacter * characters, kFlowLabelHeight));
  }
  return plan;
}

std::string flowChartDot(const FlowChartPlan& plan, FlowArrowOrder arrowOrder) {
  // Box sizes go to dot in inches: 64 units become 0.888889.
  auto inches = [](float units) {
    return engine::stringFormat("%.6f", static_cast<double>(units) / kPointsPerInch);
  };
  std::ostringstream dot;
  dot << "digraph flow {\n"
      << "  graph [rankdir=TB, " << kGraphSpacing
      << (arrowOrder == FlowArrowOrder::Buttons ? ", ordering=out" : "") << "];\n"
      << "  node [shape=box, fixedsize=true, label=\"\"];\n"
      << "  edge [arrowsize=" << kArrowSize << "];\n";
  const std::vector<FlowNode>& nodes = plan.layout.nodes;
  for (size_t i = 0; i < nodes.size(); ++i) {
    dot << "  n" << i << " [width=" << inches(nodes[i].size.width)
        << ", height=" << inches(nodes[i].size.height) << "];\n";
  }
  // Under ordering=out a page's first arrow goes leftmost: B (option 1, the left button),
  // then A, then the hand-over. Otherwise the order is where dot starts from.
  const std::vector<FlowEdge>& edges = plan.layout.edges;
  // The indices are sorted rather than the edges, so each arrow keeps its plan index as its id and
  // can be found again in dot's output.
  std::vector<size_t> order(edges.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  const bool aFirst = arrowOrder == FlowArrowOrder::FromOptions;
  // Gives the rank of an arrow within its page. When aFirst is false, option 1 ranks 0 and option
  // 0 ranks 1; when it is true they swap. An arrow without a button ranks 2 either way.
  auto place = [aFirst](int option) { return option < 0 ? 2 : (option == 0) == aFirst ? 0 : 1; };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (edges[a].fromPage != edges[b].fromPage) return edges[a].fromPage < edges[b].fromPage;
    return place(edges[a].option) < place(edges[b].option);
  });
  for (size_t i : order) {
    const FlowNode* from = plan.layout.pageNode(edges[i].fromPage);
    // The node's number is its distance from the start of the vector, so pageNode must return a
    // pointer into this same vector.
    dot << "  n" << (from - nodes.data()) << " -> n" << edges[i].toNode << " [id=e" << i;
    const engine::Size& label = plan.labelSizes[i];
    // A label box of exactly the label's room, whatever fonts this machine has.
    if (label.width > 0) {
      dot << ", label=<<TABLE FIXEDSIZE=\"TRUE\" WIDTH=\"" << label.width << "\" HEIGHT=\""
          << label.height
          << "\" BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"0\"><TR><TD></TD></TR></TABLE>>";
    }
    dot << "];\n";
  }
  dot << "}\n";
  return dot.str();
}

std::optional<FlowLayout> placeFlowChart(const FlowChartPlan& plan, const std::string& dotJson,
                                         std::string& error) {
  // With exceptions turned off, bad text yields a discarded value instead of a throw.
  const json root = json::parse(dotJson, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "dot's output is not JSON";
    return std::nullopt;
  }
  // A missing key and a value that is not a string both give "", which readPoint and flattenSpline
  // refuse, so both end in the same error messages below.
  auto text = [](const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
  };
  std::map<std::string, engine::Vec2> centers;
  if (root.contains("objects") && root["objects"].is_array()) {
    for (const json& object : root["objects"]) {
      engine::Vec2 p;
      // An object without a readable position is passed over here; if it was one of the plan's
      // nodes, the lookup below reports it.
      if (object.is_object() && readPoint(text(object, "pos"), p))
        centers[text(object, "name")] = p;
    }
  }
  // Holds pointers into root, which must stay alive and unchanged while they are used.
  std::map<std::string, const json*> edgesById;
  if (root.contains("edges") && root["edges"].is_array()) {
    for (const json& edge : root["edges"]) {
      if (edge.is_object()) edgesById[text(edge, "id")] = &edge;
    }
  }

  // Works on a copy, so one plan can be placed again from another of dot's answers.
  FlowLayout layout = plan.layout;
  for (size_t i = 0; i < layout.nodes.size(); ++i) {
    const auto found = centers.find("n" + std::to_string(i));
    if (found == centers.end()) {
      error = "dot placed no node n" + std::to_string(i);
      return std::nullopt;
    }
    layout.nodes[i].center = found->second;
  }
  for (size_t i = 0; i < layout.edges.size(); ++i) {
    FlowEdge& edge = layout.edges[i];
    const auto found = edgesById.find("e" + std::to_string(i));
    if (found == edgesById.end() || !flattenSpline(text(*found->second, "pos"), edge.points)) {
      error = "dot drew no arrow e" + std::to_string(i);
      return std::nullopt;
    }
    const bool labelled = plan.labelSizes[i].width > 0;
    // "lp" is where dot centred the label. Without a label, or without a readable "lp", the middle
    // of the line is used, so labelAt is set for every edge.
    if (!labelled || !readPoint(text(*found->second, "lp"), edge.labelAt)) {
      edge.labelAt = middleOf(edge.points);
    }
  }

  // The chart starts at the margin and holds every box, arrow and label.
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  // Widens the bounds by a box given as its centre and half its size; a bare point passes an empty
  // size.
  auto cover = [&](const engine::Vec2& p, const engine::Size& half) {
    minX = std::min(minX, p.x - half.width);
    minY = std::min(minY, p.y - half.height);
    maxX = std::max(maxX, p.x + half.width);
    maxY = std::max(maxY, p.y + half.height);
  };
  for (const FlowNode& node : layout.nodes)
    cover(node.center, node.size * 0.5f);
  for (size_t i = 0; i < layout.edges.size(); ++i) {
    for (const engine::Vec2& p : layout.edges[i].points)
      cover(p, engine::Size());
    cover(layout.edges[i].labelAt, plan.labelSizes[i] * 0.5f);
  }
  // With nothing to cover, the bounds are still infinite; zeros give a chart of just the margins,
  // 8 by 8 units.
  if (layout.nodes.empty()) minX = minY = maxX = maxY = 0;
  // Brings the smallest x and y to the margin: with a minX of 18 the shift is -14, and the
  // leftmost edge lands at 4.
  const engine::Vec2 shift(kFlowMargin - minX, kFlowMargin - minY);
  auto moved = [&](const engine::Vec2& p) {
    return engine::Vec2(rounded(p.x + shift.x), rounded(p.y + shift.y));
  };
  for (FlowNode& node : layout.nodes)
    node.center = moved(node.center);
  for (FlowEdge& edge : layout.edges) {
    for (engine::Vec2& p : edge.points)
      p = moved(p);
    edge.labelAt = moved(edge.labelAt);
  }
  // Rounded up to the tenth, not to the nearest, so that the size does not cut into the margin:
  // 311.23 becomes 311.3.
  layout.size = engine::Size(std::ceil((maxX - minX + 2 * kFlowMargin) * 10.0f) / 10.0f,
                             std::ceil((maxY - minY + 2 * kFlowMargin) * 10.0f) / 10.0f);
  return layout;
}

std::string flowLayoutJson(const FlowLayout& layout) {
  std::string out = "{\"situation\":";
  engine::appendJsonString(out, layout.situation);
  out += ",\"size\":" + pairText(layout.size.width, layout.size.height) + ",\n \"nodes\":[";
  for (size_t i = 0; i < layout.nodes.size(); ++i) {
    const FlowNode& node = layout.nodes[i];
    out += i == 0 ? "\n  " : ",\n  ";
    // Each case opens the object and writes the key of its kind; the centre, the size and the
    // closing brace are shared below.
    switch (node.kind) {
      case FlowNode::Kind::Page:
        out += "{\"kind\":\"page\",\"page\":" + std::to_string(node.page);
        break;
      case FlowNode::Kind::Ending:
        out += "{\"kind\":\"ending\",\"ending\":" + std::to_string(node.ending);
        break;
      case FlowNode::Kind::Exit:
        out += "{\"kind\":\"exit\",\"situation\":";
        engine::appendJsonString(out, node.situation);
        break;
    }
    out += ",\"center\":" + pairText(node.center.x, node.center.y) +
           ",\"size\":" + pairText(node.size.width, node.size.height) + "}";
  }
  out += "],\n \"edges\":[";
  for (size_t i = 0; i < layout.edges.size(); ++i) {
    const FlowEdge& edge = layout.edges[i];
    out += i == 0 ? "\n  " : ",\n  ";
    // "to" is an index into the "nodes" array above, so the order of the nodes is part of the
    // format.
    out += "{\"from\":" + std::to_string(edge.fromPage) +
           ",\"option\":" + std::to_string(edge.option) + ",\"to\":" + std::to_string(edge.toNode) +
           ",\"points\":[";
    for (size_t p = 0; p < edge.points.size(); ++p) {
      if (p > 0) out += ",";
      out += pairText(edge.points[p].x, edge.points[p].y);
    }
    out += "],\"label_at\":" + pairText(edge.labelAt.x, edge.labelAt.y) + "}";
  }
  out += "]}\n";
  return out;
}

bool writeFlowLayouts(const Story& story, const StoryRules& rules, const std::string& dir,
                      std::string& error) {
  namespace fs = std::filesystem;
  // The error code keeps this call from throwing. A folder that could not be made shows up when
  // the file in it cannot be written.
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (const SituationFile& file : story.situations) {
    // One unread situation ends the run; charts written before it stay in the folder.
    if (file.state != SituationFile::State::Read) {
      error = file.path + ": unread, so its chart cannot be laid out";
      return false;
    }
    const FlowChartPlan plan = planFlowChart(story, rules, file.name);
    // The order of the buttons where it costs no width, else the narrowest chart: the screen
    // is 320 wide and a chart that fits it need not be panned sideways.
    std::optional<FlowLayout> best;
    for (FlowArrowOrder order :
         {FlowArrowOrder::Buttons, FlowArrowOrder::FromButtons, FlowArrowOrder::FromOptions}) {
      std::string output;
      if (!runDotForText(flowChartDot(plan, order), "json0", output, error)) {
        error = file.name + "'s chart: " + error;
        return false;
      }
      std::optional<FlowLayout> placed = placeFlowChart(plan, output, error);
      if (!placed) {
        error = file.name + "'s chart: " + error;
        return false;
      }
      // Strictly narrower wins, so a tie keeps the earlier order: widths 330, 300, 300 pick
      // FromButtons, and 300, 300, 300 pick Buttons. The first pass sets best or returns, so it
      // holds a layout after the loop.
      if (!best || placed->size.width < best->size.width) best = std::move(placed);
    }
    const std::string name = flowLayoutFile(file.name);
    const std::string text = flowLayoutJson(*best);
    // What the game will read must read.
    std::string unreadable;
    // Done before the file is opened, so a chart that would not read leaves an existing file as it
    // was.
    if (!parseFlowLayout(text, name, &unreadable)) {
      error = "the chart written would not read: " + unreadable;
      return false;
    }
    const std::string path = (fs::path(dir) / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the text, so the one check below covers a failed open, write
    // or flush.
    out.close();
    if (!out) {
      error = path + ": cannot be written";
      return false;
    }
  }
  return true;
}

}  // namespace storycheck
