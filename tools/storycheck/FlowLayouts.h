#pragma once
// The flowcharts' layouts for the package: one chart per situation (its pages, the endings
// they hand over to, the ways out to other situations, every option as an arrow), laid out
// by Graphviz's dot at build time and written as flow_<situation>.json, which the game reads
// with loadFlowLayout.

#include <optional>
#include <string>
#include <vector>

#include "story/FlowLayout.h"
#include "tools/storycheck/Story.h"
#include "tools/storycheck/StoryRules.h"

namespace storycheck {

// What dot is asked to place: the layout's nodes and edges with their sizes, no positions
// yet, and the room each edge's label takes (an empty size: no label).
struct FlowChartPlan {
  FlowLayout layout;
  std::vector<engine::Size> labelSizes;  // one per edge
};

// Box sizes in design units (the screen is 320 wide).
constexpr float kFlowPageWidth = 64.0f;
constexpr float kFlowPageHeight = 30.0f;
constexpr float kFlowEndingSide = 26.0f;
constexpr float kFlowExitWidth = 64.0f;
constexpr float kFlowExitHeight = 22.0f;
// The room an option's label takes per character, and its height.
constexpr float kFlowLabelCharacter = 8.0f;
constexpr float kFlowLabelHeight = 10.0f;
// Empty space round the chart.
constexpr float kFlowMargin = 4.0f;

FlowChartPlan planFlowChart(const Story& story, const StoryRules& rules,
                            const std::string& situation);

// How dot may order each page's arrows: as its buttons (B on the left, A on the right), or
// freely, starting from the buttons' order or from the options' (A first). Keeping the
// buttons' order often costs width, and which free start gives the narrower chart depends on
// the chart.
enum class FlowArrowOrder { Buttons, FromButtons, FromOptions };

// The plan in dot's language.
std::string flowChartDot(const FlowChartPlan& plan, FlowArrowOrder order);

// The plan placed as dot's JSON output (-Tjson0) of flowChartDot says, moved to start at the
// margin, rounded to 0.1. nullopt and a message in `error` when the output does not fit.
std::optional<FlowLayout> placeFlowChart(const FlowChartPlan& plan, const std::string& dotJson,
                                         std::string& error);

// The package file's text: stable order, one node or edge a line.
std::string flowLayoutJson(const FlowLayout& layout);

// Lays out every situation of the story (in the order that gives the narrowest chart, the
// buttons' order where it costs nothing) and writes
// DIR/flow_<situation>.json. false and a message in `error` when dot is missing or fails, or
// a file cannot be written.
bool writeFlowLayouts(const Story& story, const StoryRules& rules, const std::string& dir,
                      std::string& error);

}  // namespace storycheck
