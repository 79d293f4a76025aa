// The fill plan leaves out only what is certainly hidden: a table of small frames (window
// pixels, 100 x 100) with what each quad draws and what is left to clear.

#include "engine/core/FillPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

const PixelRect kWindow{0, 0, 100, 100};

FillQuad box(float left, float top, float right, float bottom, bool opaque,
             PixelRect clip = kWindow) {
  FillQuad quad;
  quad.corners[0] = {left, bottom};
  quad.corners[1] = {right, bottom};
  quad.corners[2] = {right, top};
  quad.corners[3] = {left, top};
  quad.clip = clip;
  quad.opaque = opaque;
  return quad;
}

// A square turned by 45 degrees about (cx, cy), reaching `r` from the centre.
FillQuad diamond(float cx, float cy, float r) {
  FillQuad quad;
  quad.corners[0] = {cx, cy + r};
  quad.corners[1] = {cx + r, cy};
  quad.corners[2] = {cx, cy - r};
  quad.corners[3] = {cx - r, cy};
  quad.clip = kWindow;
  quad.opaque = true;
  return quad;
}

struct PlanCase {
  const char* name;
  std::vector<FillQuad> quads;  // in drawing order: the last is in front
  std::vector<bool> drawn;
  PixelRect clear;
  // What the first quad still draws, when it is drawn in one piece: a quad's box grows by a
  // pixel each way where nothing cuts it, whatever rule the rasteriser samples pixels by.
  PixelRect firstScissor;
};

TEST(FillPlanTest, LeavesOutOnlyWhatIsCertainlyHidden) {
  const PixelRect none;
  const std::vector<PlanCase> cases = {
      {"a full-window opaque background needs no clear",
       {box(0, 0, 100, 100, true)},
       {true},
       none,
       kWindow},
      {"what an opaque quad in front covers is left out",
       {box(10, 10, 30, 30, false), box(0, 0, 100, 100, true)},
       {false, true},
       none,
       none},
      {"a translucent quad in front hides nothing",
       {box(10, 10, 30, 30, true), box(0, 0, 100, 100, false)},
       {true, true},
       {0, 0, 100, 100},
       {9, 9, 31, 31}},
      {"a turned quad hides nothing, not even its middle",
       {box(40, 40, 60, 60, true), diamond(50, 50, 40)},
       {true, true},
       kWindow,
       {39, 39, 61, 61}},
      {"a quad hidden along a whole side is cut back to the rest",
       {box(0, 0, 100, 100, false), box(0, 0, 100, 40, true)},
       {true, true},
       {0, 40, 100, 100},
       {0, 40, 100, 100}},
      {"an opaque quad hides only within its clip",
       {box(0, 0, 100, 100, false), box(0, 0, 100, 100, true, {0, 0, 100, 50})},
       {true, true},
       {0, 50, 100, 100},
       {0, 50, 100, 100}},
      {"a pixel only partly covered is not hidden",
       {box(0, 0, 100, 100, false), box(0, 0, 100, 39.5f, true)},
       {true, true},
       {0, 39, 100, 100},
       {0, 39, 100, 100}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    FillPlan plan;
    planFill(c.quads, kWindow, plan);
    ASSERT_EQ(plan.steps.size(), c.quads.size());
    for (size_t i = 0; i < c.quads.size(); ++i)
      EXPECT_EQ(plan.steps[i].drawn, c.drawn[i]) << "quad " << i;
    EXPECT_EQ(plan.clear, c.clear);
    if (!c.firstScissor.isEmpty()) {
      ASSERT_EQ(plan.steps[0].scissorCount, 1);
      EXPECT_EQ(plan.steps[0].scissors[0], c.firstScissor);
    }
  }
}

// A frame round a see-through window: its opaque bands hide the stage's edges behind it, and
// it is drawn round its transparent middle; the fill counts what is drawn.
TEST(FillPlanTest, AFrameHidesTheStageEdgesAndSkipsItsWindow) {
  FillQuad stage = box(0, 0, 100, 100, false);
  FillQuad frame = box(0, 0, 100, 100, false);
  frame.opaqueParts[0] = {0, 0, 100, 20};    // top band
  frame.opaqueParts[1] = {0, 80, 100, 100};  // bottom band
  frame.opaquePartCount = 2;
  frame.transparentMiddle = {10, 20, 90, 80};
  FillPlan plan;
  planFill({stage, frame}, kWindow, plan);

  ASSERT_TRUE(plan.steps[0].drawn);
  ASSERT_EQ(plan.steps[0].scissorCount, 1);
  EXPECT_EQ(plan.steps[0].scissors[0], (PixelRect{0, 20, 100, 80}));
  EXPECT_EQ(plan.clear, (PixelRect{0, 20, 100, 80}));
  ASSERT_TRUE(plan.steps[1].drawn);
  double framePixels = 0.0;
  for (int i = 0; i < plan.steps[1].scissorCount; ++i) {
    const PixelRect& piece = plan.steps[1].scissors[i];
    EXPECT_TRUE(piece.intersection(frame.transparentMiddle).isEmpty());
    framePixels += static_cast<double>(piece.area());
  }
  EXPECT_DOUBLE_EQ(framePixels, 100 * 100 - 80 * 60);
  EXPECT_DOUBLE_EQ(plan.pixels, framePixels + 100 * 60 + 100 * 60);
}

TEST(FillPlanTest, ARedrawnRegionDrawsNothingOutsideIt) {
  const PixelRect region{40, 40, 60, 60};
  FillPlan plan;
  planFill({box(0, 0, 100, 100, true), box(45, 45, 55, 55, false)}, region, plan);
  EXPECT_TRUE(plan.clear.isEmpty());
  ASSERT_EQ(plan.steps[0].scissorCount, 1);
  EXPECT_EQ(plan.steps[0].scissors[0], region);
  EXPECT_NEAR(plan.pixels, 20 * 20 + 10 * 10, 0.01);
}

}  // namespace
}  // namespace engine
