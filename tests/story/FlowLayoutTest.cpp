// The flowcharts' layouts the build wrote into the package: each situation's chart holds every
// page once, every option's arrow to where the option leads, every hand-over to its ending,
// boxes apart, everything inside the chart, arrows ending on their target's border. And the
// reader's complaints, each naming the file and the member.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Catalogue.h"
#include "engine/base/Log.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/files/FileUtils.h"
#include "story/FlowLayout.h"
#include "story/QuizData.h"
#include "tools/storycheck/StoryRules.h"

namespace {

// The border counts as inside, so a box flush with the chart's edge passes.
bool inside(const engine::Vec2& p, const engine::Size& size) {
  return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

// How far a point lies from the border of a node's box.
float borderDistance(const engine::Vec2& p, const FlowNode& node) {
  // Distances past the box's sides, negative within them. For a 64x30 box at (50,90) the point
  // (50,70) gives dx = -32 and dy = 5, so the result is hypot(0, 5) = 5.
  const float dx = std::fabs(p.x - node.center.x) - node.size.width / 2;
  const float dy = std::fabs(p.y - node.center.y) - node.size.height / 2;
  // Here the nearest side counts, so an arrow that runs deep into its target is caught as well as
  // one that stops short.
  if (dx <= 0 && dy <= 0) return std::min(-dx, -dy);  // inside
  return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
}

// These texts and those of expectedTarget must stay the same word for word, since the arrows are
// compared by them.
std::string nodeName(const FlowNode& node) {
  switch (node.kind) {
    case FlowNode::Kind::Page:
      return "page " + std::to_string(node.page);
    case FlowNode::Kind::Ending:
      return "ending " + std::to_string(node.ending);
    default:
      return "exit to " + node.situation;
  }
}

class PackagedFlowLayoutTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    engine::setLogLevel(engine::LogLevel::Error);
    engine::FileUtils::getInstance()->setSearchPaths({FLOW_PACKAGE_DIR});
    std::string error;
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on without its
    // rules.
    ASSERT_TRUE(storycheck::readStoryRules(STORYCHECK_RULES_FILE, rules, error)) << error;
  }
  void TearDown() override {
    engine::AutoreleasePool::instance().drain();
    engine::FileUtils::destroyInstance();
  }

  // The node an option or a hand-over must point at.
  std::string expectedTarget(const std::string& situation, const std::string& place, int next) {
    // A way out is named by the place alone, so next plays no part in it. Within the situation
    // kOpeningPage stands for page 0, and other values are page numbers as they are.
    if (place != situation) return "exit to " + place;
    return "page " + std::to_string(next == QuizData::kOpeningPage ? 0 : next);
  }

  storycheck::StoryRules rules;
};

TEST_P(PackagedFlowLayoutTest, HoldsTheSituationsPagesAndArrows) {
  const std::string situation = situationName(GetParam());
  std::string error;
  const auto layout = loadFlowLayout(situation, &error);
  ASSERT_TRUE(layout) << error;
  EXPECT_EQ(layout->situation, situation);

  const int pages = QuizData::pageCount(situation);
  // Without pages the loops below would pass with nothing checked.
  ASSERT_GT(pages, 0);
  int pageNodes = 0;
  for (const FlowNode& node : layout->nodes) {
    if (node.kind != FlowNode::Kind::Page) continue;
    ++pageNodes;
    EXPECT_TRUE(node.page >= 0 && node.page < pages) << nodeName(node);
  }
  EXPECT_EQ(pageNodes, pages);  // with the reader's refusal of a second node: each page once

  for (int n = 0; n < pages; ++n) {
    ASSERT_TRUE(layout->pageNode(n)) << "page " << n;
    const storycheck::PageRef page(situation, n);
    const QuizData* quiz = QuizData::create(situation, n);
    // What the page's arrows must be, "option -> target".
    std::vector<std::string> expected;
    // The way home leads to page 0 of start: "page 0" in start's own chart, "exit to start" in the
    // others. -1 marks an arrow that belongs to no option.
    if (page == rules.wayHome) {
      expected.push_back("-1 -> " + expectedTarget(situation, "start", 0));
    } else if (quiz->status == 0) {
      for (int option = 0; option < 2; ++option) {
        expected.push_back(
            std::to_string(option) + " -> " +
            expectedTarget(situation, quiz->optionPlace[option], quiz->optionNext[option]));
      }
    }
    // Stands apart from the branches above, so an ending's arrow adds to whatever they gave. The
    // ending's number is its index in the rules.
    for (size_t e = 0; e < rules.endings.size(); ++e) {
      if (rules.endings[e].page == page) expected.push_back("-1 -> ending " + std::to_string(e));
    }
    std::vector<std::string> found;
    for (const FlowEdge& edge : layout->edges) {
      if (edge.fromPage == n) {
        found.push_back(std::to_string(edge.option) + " -> " +
                        nodeName(layout->nodes[edge.toNode]));
      }
    }
    // Sorted because the order of arrows in the file does not matter. Duplicates stay in, so a
    // doubled arrow still fails.
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << situation << " page " << n;
  }
}

TEST_P(PackagedFlowLayoutTest, BoxesApartAndArrowsEndOnTheirTargets) {
  const auto layout = loadFlowLayout(situationName(GetParam()));
  ASSERT_TRUE(layout);
  const std::vector<FlowNode>& nodes = layout->nodes;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const FlowNode& a = nodes[i];
    const engine::Vec2 half(a.size.width / 2, a.size.height / 2);
    // Two opposite corners inside are enough for the whole box, since box and chart are both
    // upright rectangles.
    EXPECT_TRUE(inside(a.center - half, layout->size) && inside(a.center + half, layout->size))
        << nodeName(a);
    for (size_t j = i + 1; j < nodes.size(); ++j) {
      const FlowNode& b = nodes[j];
      // Clearing one another on one axis is enough, and touching is allowed: two boxes 64 wide at
      // x 50 and 114 are 64 apart, just enough.
      const bool apart = std::fabs(a.center.x - b.center.x) >= (a.size.width + b.size.width) / 2 ||
                         std::fabs(a.center.y - b.center.y) >= (a.size.height + b.size.height) / 2;
      EXPECT_TRUE(apart) << nodeName(a) << " overlaps " << nodeName(b);
    }
  }
  for (const FlowEdge& edge : layout->edges) {
    const std::string name = "the arrow of page " + std::to_string(edge.fromPage) + " option " +
                             std::to_string(edge.option);
    for (const engine::Vec2& p : edge.points)
      EXPECT_TRUE(inside(p, layout->size)) << name;
    EXPECT_TRUE(inside(edge.labelAt, layout->size)) << name;
    // Allows one point on either side of the border. Calling back() relies on the reader, which
    // refuses an arrow with a single point.
    EXPECT_LE(borderDistance(edge.points.back(), nodes[edge.toNode]), 1.0f) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Situations, PackagedFlowLayoutTest, ::testing::Range(0, kSituationCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return situationName(info.param);
                         });

// A chart of two pages and a way out; each case breaks one member.
std::string smallChart(const std::string& node1, const std::string& edge0) {
  // Node 1 and the arrow are pasted in as given, so a case can break either. Page 0 is node 0 and
  // the exit is node 2, the numbering that "to" uses.
  return R"({"situation":"start","size":[200,120],"nodes":[)"
         R"({"kind":"page","page":0,"center":[50,90],"size":[64,30]},)" +
         node1 + R"(,{"kind":"exit","situation":"tachikawa","center":[50,20],"size":[64,22]}],)" +
         R"("edges":[)" + edge0 + "]}";
}
const std::string kPage1 = R"({"kind":"page","page":1,"center":[140,50],"size":[64,30]})";
// Leaves page 0 at its lower border, 90 - 15 = 75, and ends on the exit's upper one, 20 + 11 = 31.
const std::string kEdge =
    R"({"from":0,"option":1,"to":2,"points":[[50,75],[50,31]],"label_at":[60,53]})";

TEST(FlowLayoutReader, ReadsAChart) {
  std::string error;
  const auto layout = parseFlowLayout(smallChart(kPage1, kEdge), "flow_start.json", &error);
  ASSERT_TRUE(layout) << error;
  EXPECT_EQ(layout->size, engine::Size(200, 120));
  ASSERT_EQ(layout->nodes.size(), 3u);
  EXPECT_EQ(layout->pageNode(1), &layout->nodes[1]);
  EXPECT_EQ(layout->nodes[2].kind, FlowNode::Kind::Exit);
  EXPECT_EQ(layout->nodes[2].situation, "tachikawa");
  ASSERT_EQ(layout->edges.size(), 1u);
  EXPECT_EQ(layout->edges[0].option, 1);
  EXPECT_EQ(layout->edges[0].toNode, 2u);
  EXPECT_EQ(layout->edges[0].points.back(), engine::Vec2(50, 31));
  EXPECT_EQ(layout->edges[0].labelAt, engine::Vec2(60, 53));
}

struct BrokenChart {
  const char* name;
  std::string node1;
  std::string edge0;
  const char* error;
};

void PrintTo(const BrokenChart& c, std::ostream* out) {
  *out << c.name;
}

class FlowLayoutReaderErrors : public ::testing::TestWithParam<BrokenChart> {};

TEST_P(FlowLayoutReaderErrors, NameTheFileAndTheMember) {
  const BrokenChart& c = GetParam();
  std::string error;
  EXPECT_FALSE(parseFlowLayout(smallChart(c.node1, c.edge0), "flow_start.json", &error));
  // Only the start has to match, so the reader may add detail after it.
  EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
}

// A case breaks one part and takes the other from kPage1 or kEdge. Limits are tried just past the
// end: "to" 3 with nodes 0 to 2, option 2 with options 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowLayoutReaderErrors,
    ::testing::Values(
        BrokenChart{"missing center", R"({"kind":"page","page":1,"size":[64,30]})", kEdge,
                    "flow_start.json: nodes[1].center: missing"},
        BrokenChart{"bad kind", R"({"kind":"star","page":1,"center":[1,1],"size":[9,9]})", kEdge,
                    "flow_start.json: nodes[1].kind: \"star\""},
        BrokenChart{"second node of a page",
                    R"({"kind":"page","page":0,"center":[140,50],"size":[64,30]})", kEdge,
                    "flow_start.json: nodes[1]: a second node"},
        BrokenChart{"to out of range", kPage1,
                    R"({"from":0,"option":1,"to":3,"points":[[0,0],[1,1]],"label_at":[0,0]})",
                    "flow_start.json: edges[0].to: 3 is out of range"},
        BrokenChart{"from a page without a node", kPage1,
                    R"({"from":4,"option":1,"to":2,"points":[[0,0],[1,1]],"label_at":[0,0]})",
                    "flow_start.json: edges[0].from: page 4 has no node"},
        BrokenChart{"option 2", kPage1,
                    R"({"from":0,"option":2,"to":2,"points":[[0,0],[1,1]],"label_at":[0,0]})",
                    "flow_start.json: edges[0].option:"},
        BrokenChart{"one point", kPage1,
                    R"({"from":0,"option":1,"to":2,"points":[[0,0]],"label_at":[0,0]})",
                    "flow_start.json: edges[0].points:"},
        BrokenChart{"a point of three", kPage1,
                    R"({"from":0,"option":1,"to":2,"points":[[0,0],[1,1,1]],"label_at":[0,0]})",
                    "flow_start.json: edges[0].points[1]:"}),
    [](const ::testing::TestParamInfo<BrokenChart>& info) {
      std::string name = info.param.name;
      // Test names may not hold spaces, and the case names do.
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(FlowLayoutReader, LoadsOnlyTheCataloguesSituations) {
  std::string error;
  EXPECT_FALSE(loadFlowLayout("../start", &error));
  // The message names no file: a name outside the catalogue is turned down as a situation.
  EXPECT_EQ(error, "no situation is named \"../start\"");
  engine::setLogLevel(engine::LogLevel::Error);
  // The two literals are joined at compile time, so the macro must be a string literal. The
  // situation is a real one this time, which leaves the missing folder as the cause of the
  // failure.
  engine::FileUtils::getInstance()->setSearchPaths({FLOW_PACKAGE_DIR "/no-such-folder"});
  EXPECT_FALSE(loadFlowLayout("start", &error));
  EXPECT_EQ(error, "flow_start.json: missing or unreadable");
  // The search path lives in a singleton, so without this a later test that sets none of its own
  // would inherit the missing folder.
  engine::FileUtils::destroyInstance();
}

}  // namespace
