/*
 * Turns the JSON text of a flowchart into a FlowLayout, or into nothing plus one message.
 * loadFlowLayout checks the name, reads the file and hands its text to parseFlowLayout, which
 * reads the nodes first and the edges after them, because an edge is checked against the finished
 * node list. One Reader serves a whole parse: its helpers check kind and range, write the
 * complaint and return false or null, which the callers pass straight up. A layout that comes back
 * has therefore been read to its end.
 */
#include "story/FlowLayout.h"

#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "app/Catalogue.h"
#include "engine/platform/files/FileUtils.h"
#include "story/QuizData.h"

using nlohmann::json;

namespace {

// Walks the file's tree keeping the member path ("nodes[3].center"), so every complaint says
// where it is; the first complaint stops the reading.
class Reader {
 public:
  // Keeps a reference to the file name and the caller's error pointer, so both must outlive the
  // reader. error may be null; the complaints are then dropped and only the false or null results
  // remain.
  Reader(const std::string& fileName, std::string* error) : fileName_(fileName), error_(error) {}

  // The result is always false, so a caller can complain and give up in one return statement. The
  // text reads like "flow_x.json: nodes[3].center: missing"; an empty path, used for the root,
  // leaves out its part.
  bool fail(const std::string& path, const std::string& message) {
    if (error_) *error_ = fileName_ + ": " + (path.empty() ? "" : path + ": ") + message;
    return false;
  }

  // The member `key` of `object`, or null (and a complaint) when it is absent.
  const json* member(const json& object, const std::string& path, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) {
      fail(join(path, key), "missing");
      return nullptr;
    }
    return &*found;
  }

  // Both bounds are inclusive, and out is written only on success. A number written as 3.0 counts
  // as floating-point and is refused.
  bool integer(const json& object, const std::string& path, const char* key, int low, int high,
               int& out) {
    const json* value = member(object, path, key);
    if (!value) return false;
    if (!value->is_number_integer()) return fail(join(path, key), "must be an integer");
    // Compared as 64 bits before it is narrowed: 4294967296 would become 0 in a 32-bit int and
    // pass for page 0.
    const auto number = value->get<int64_t>();
    if (number < low || number > high) {
      return fail(join(path, key), std::to_string(number) + " is out of range " +
                                       std::to_string(low) + ".." + std::to_string(high));
    }
    out = static_cast<int>(number);
    return true;
  }

  // [x, y]: two finite numbers.
  bool pair(const json& value, const std::string& path, float& x, float& y) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
      return fail(path, "must be a pair of numbers [x, y]");
    }
    const double a = value[0].get<double>();
    const double b = value[1].get<double>();
    // Every finite double is a JSON number; only absurd ones escape a float.
    if (a < -1e6 || a > 1e6 || b < -1e6 || b > 1e6) return fail(path, "is out of any chart");
    x = static_cast<float>(a);
    y = static_cast<float>(b);
    return true;
  }

  bool point(const json& object, const std::string& path, const char* key, engine::Vec2& out) {
    const json* value = member(object, path, key);
    return value && pair(*value, join(path, key), out.x, out.y);
  }

  bool size(const json& object, const std::string& path, const char* key, engine::Size& out) {
    const json* value = member(object, path, key);
    if (!value || !pair(*value, join(path, key), out.width, out.height)) return false;
    if (!(out.width > 0 && out.height > 0)) return fail(join(path, key), "must be positive");
    return true;
  }

  // Null means failure in either case: member has already reported a missing key, and a value of
  // another kind is reported here. An empty array passes.
  const json* array(const json& object, const std::string& path, const char* key) {
    const json* value = member(object, path, key);
    if (value && !value->is_array()) {
      fail(join(path, key), "must be an array");
      return nullptr;
    }
    return value;
  }

  // join("nodes[3]", "center") gives "nodes[3].center"; a member of the root gets no dot in front,
  // so join("", "size") gives "size".
  static std::string join(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
  }
  static std::string item(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
  }

 private:
  const std::string& fileName_;
  std::string* error_;
};

const char* kindName(FlowNode::Kind kind) {
  switch (kind) {
    case FlowNode::Kind::Page:
      return "page";
    case FlowNode::Kind::Ending:
      return "ending";
    default:
      return "exit";
  }
}

// kind is read first because it decides which one of page, ending and situation the entry must
// have; the other two keep their defaults and are not looked at even if the file has them. On
// failure node may be half filled, and the caller drops it.
bool readNode(Reader& reader, const json& entry, const std::string& path, FlowNode& node) {
  if (!entry.is_object()) return reader.fail(path, "must be an object");
  const json* kind = reader.member(entry, path, "kind");
  if (!kind) return false;
  const std::string kindPath = Reader::join(path, "kind");
  if (!kind->is_string()) return reader.fail(kindPath, "must be a string");
  // get_ref throws on a value of another type, so the string check has to come before it.
  const std::string& name = kind->get_ref<const std::string&>();
  if (name == "page") {
    node.kind = FlowNode::Kind::Page;
    // A situation file holds well under a thousand pages; 99 is read as page 0 and never
    // stands for a page of its own.
    if (!reader.integer(entry, path, "page", 0, 999, node.page)) return false;
  } else if (name == "ending") {
    node.kind = FlowNode::Kind::Ending;
    if (!reader.integer(entry, path, "ending", 0, kEndingCount - 1, node.ending)) return false;
  } else if (name == "exit") {
    node.kind = FlowNode::Kind::Exit;
    const json* situation = reader.member(entry, path, "situation");
    if (!situation) return false;
    const std::string situationPath = Reader::join(path, "situation");
    if (!situation->is_string() ||
        !QuizData::isSituationName(situation->get_ref<const std::string&>())) {
      return reader.fail(situationPath, "must name a situation");
    }
    node.situation = situation->get<std::string>();
  } else {
    return reader.fail(kindPath, "\"" + name + "\" is none of page, ending, exit");
  }
  return reader.point(entry, path, "center", node.center) &&
         reader.size(entry, path, "size", node.size);
}

// layout must already hold all its nodes, since both ends of the arrow are checked against it. The
// ends are written differently: from is a page number, to is a position in the nodes array. With
// the nodes page 0, page 5 and ending 7, an arrow from page 5 to that ending has from 5 and to 2.
bool readEdge(Reader& reader, const json& entry, const std::string& path, const FlowLayout& layout,
              FlowEdge& edge) {
  if (!entry.is_object()) return reader.fail(path, "must be an object");
  if (!reader.integer(entry, path, "from", 0, 999, edge.fromPage)) return false;
  if (!layout.pageNode(edge.fromPage)) {
    return reader.fail(Reader::join(path, "from"),
                       "page " + std::to_string(edge.fromPage) + " has no node");
  }
  if (!reader.integer(entry, path, "option", -1, 1, edge.option)) return false;
  int to = 0;
  // An empty node list would make this -1, but then the search for the from page has already
  // failed above.
  const int lastNode = static_cast<int>(layout.nodes.size()) - 1;
  if (!reader.integer(entry, path, "to", 0, lastNode, to)) return false;
  edge.toNode = static_cast<std::size_t>(to);

  const json* points = reader.array(entry, path, "points");
  if (!points) return false;
  const std::string pointsPath = Reader::join(path, "points");
  if (points->size() < 2) return reader.fail(pointsPath, "an arrow needs at least two points");
  for (std::size_t i = 0; i < points->size(); ++i) {
    engine::Vec2 p;
    if (!reader.pair((*points)[i], Reader::item(pointsPath, i), p.x, p.y)) return false;
    edge.points.push_back(p);
  }
  return reader.point(entry, path, "label_at", edge.labelAt);
}

}  // namespace

// The kind is compared too, because endings and exits carry page -1 and would otherwise answer a
// search for -1. The pointer leads into nodes and holds only until that vector changes or the
// layout goes.
const FlowNode* FlowLayout::pageNode(int page) const {
  for (const FlowNode& node : nodes) {
    if (node.kind == FlowNode::Kind::Page && node.page == page) return &node;
  }
  return nullptr;
}

std::string flowLayoutFile(const std::string& situation) {
  return "flow_" + situation + ".json";
}

std::optional<FlowLayout> parseFlowLayout(const std::string& text, const std::string& fileName,
                                          std::string* error) {
  Reader reader(fileName, error);
  // With the last argument false, bad text comes back as a discarded value instead of an
  // exception.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    reader.fail("", "is not JSON");
    return std::nullopt;
  }
  if (!root.is_object()) {
    reader.fail("", "the root must be an object");
    return std::nullopt;
  }

  FlowLayout layout;
  const json* situation = reader.member(root, "", "situation");
  if (!situation) return std::nullopt;
  if (!situation->is_string() ||
      !QuizData::isSituationName(situation->get_ref<const std::string&>())) {
    reader.fail("situation", "must name a situation");
    return std::nullopt;
  }
  layout.situation = situation->get<std::string>();
  if (!reader.size(root, "", "size", layout.size)) return std::nullopt;

  const json* nodes = reader.array(root, "", "nodes");
  if (!nodes) return std::nullopt;
  std::set<std::pair<int, std::string>> seen;  // a page, an ending or an exit has one node
  for (std::size_t i = 0; i < nodes->size(); ++i) {
    const std::string path = Reader::item("nodes", i);
    FlowNode node;
    if (!readNode(reader, (*nodes)[i], path, node)) return std::nullopt;
    // The kind is part of the key so that page 3 and ending 3 stay apart, as (Page, "3") and
    // (Ending, "3"); an exit is told by its situation's name.
    const auto key =
        std::make_pair(static_cast<int>(node.kind),
                       node.kind == FlowNode::Kind::Page     ? std::to_string(node.page)
                       : node.kind == FlowNode::Kind::Ending ? std::to_string(node.ending)
                                                             : node.situation);
    if (!seen.insert(key).second) {
      reader.fail(path, std::string("a second node for the same ") + kindName(node.kind));
      return std::nullopt;
    }
    layout.nodes.push_back(std::move(node));
  }

  const json* edges = reader.array(root, "", "edges");
  if (!edges) return std::nullopt;
  for (std::size_t i = 0; i < edges->size(); ++i) {
    FlowEdge edge;
    if (!readEdge(reader, (*edges)[i], Reader::item("edges", i), layout, edge)) return std::nullopt;
    layout.edges.push_back(std::move(edge));
  }
  return layout;
}

std::optional<FlowLayout> loadFlowLayout(const std::string& situation, std::string* error) {
  // The name becomes a file name: only the catalogue's situations are looked up.
  if (!QuizData::isSituationName(situation)) {
    if (error) *error = "no situation is named \"" + situation + "\"";
    return std::nullopt;
  }
  const std::string file = flowLayoutFile(situation);
  std::string text;
  if (!engine::FileUtils::getInstance()->readFile(file, text)) {
    if (error) *error = file + ": missing or unreadable";
    return std::nullopt;
  }
  std::optional<FlowLayout> layout = parseFlowLayout(text, file, error);
  // The file also states its own situation. A chart saved under another situation's file name
  // parses well but is refused here, so the caller gets the situation it asked for or nothing.
  if (layout && layout->situation != situation) {
    if (error) *error = file + ": situation: \"" + layout->situation + "\" is another situation";
    return std::nullopt;
  }
  return layout;
}
