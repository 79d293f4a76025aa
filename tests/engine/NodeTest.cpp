// The scene graph's own rules: child order, tags, transforms, opacity, image replacement.

#include "engine/actions/IntervalActions.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/Label.h"
#include "engine/core/Renderer.h"
#include "engine/core/Sprite.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

class NodeTest : public EngineTest {};

// Gives the tags in the order the parent stores its children, which is the order the sorting test
// checks.
std::vector<int> tagsOf(const Node* parent) {
  std::vector<int> tags;
  for (const auto& child : parent->getChildren())
    tags.push_back(child->getTag());
  return tags;
}

TEST_F(NodeTest, ChildrenSortByZAndKeepAddingOrderForEqualZ) {
  Node* parent = Node::create();
  parent->addChild(Node::create(), 3, 1);
  parent->addChild(Node::create(), 1, 2);
  parent->addChild(Node::create(), 3, 3);
  parent->addChild(Node::create(), 2, 4);
  parent->addChild(Node::create(), 1, 5);
  // The children were added with z 3, 1, 3, 2, 1 under tags 1 to 5: z 1 holds tags 2 and 5, z 2
  // holds 4, and z 3 holds 1 and 3, each pair in adding order.
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 4, 1, 3}));
  parent->getChildByTag(2)->setLocalZOrder(3);  // moves behind nothing: last among z 3
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 4, 1, 3, 2}));
  EXPECT_EQ(parent->getChildByTag(99), nullptr);
  parent->removeChildByTag(4);
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 1, 3, 2}));
}

TEST_F(NodeTest, TransformHonoursAnchorScaleMirrorAndClockwiseRotation) {
  Sprite* sprite = Sprite::create("hero.png");  // 240 x 300 pixels = 120 x 150 units
  ASSERT_EQ(sprite->getContentSize(), Size(120, 150));
  sprite->setPosition(100, 200);
  // Local points count from the sprite's lower left corner, so (60, 75) is the middle of 120 x
  // 150. It lands on the position because the anchor is there.
  EXPECT_EQ(sprite->convertToWorldSpace({60, 75}), Vec2(100, 200)) << "centre anchor";

  sprite->setScale(-1.0f, 1.0f);  // mirrored: the right edge is drawn on the left
  // The right edge lies 60 from the anchor; mirrored, it falls at 100 - 60 = 40.
  EXPECT_NEAR(sprite->convertToWorldSpace({120, 75}).x, 40.0f, 1e-4f);

  sprite->setScale(1.0f);
  sprite->setRotation(90);  // clockwise: the top edge turns to the right
  // The middle of the top edge is 75 above the anchor. A clockwise quarter turn carries it 75 to
  // the right instead: x is 100 + 75 = 175, and y stays at 200.
  const Vec2 top = sprite->convertToWorldSpace({60, 150});
  EXPECT_NEAR(top.x, 175.0f, 1e-3f);
  EXPECT_NEAR(top.y, 200.0f, 1e-3f);
  // The box encloses the sprite as turned, so width and height change places.
  const Rect box = sprite->getBoundingBox();
  EXPECT_NEAR(box.size.width, 150.0f, 1e-3f);
  EXPECT_NEAR(box.size.height, 120.0f, 1e-3f);
}

TEST_F(NodeTest, OpacityCascadesOnlyWhenAsked) {
  // Notes the alpha of the first corner of each quad. Only the child sprite draws, so each visit
  // adds one entry.
  struct Seen : Renderer {
    std::vector<uint8_t> alphas;
    void drawQuad(const Texture*, const Vertex (&v)[4]) override { alphas.push_back(v[0].color.a); }
    void pushClipRect(const Rect&) override {}
    void popClip() override {}
  } renderer;
  Node* parent = Node::create();
  parent->setOpacity(128);
  Sprite* child = Sprite::create("hero.png");
  parent->addChild(child);
  // The same tree is visited twice with only the cascade switch changed between. The child keeps
  // its own full opacity: first it is drawn at 255, then at the parent's 128.
  parent->visit(renderer, VisitState());
  parent->setCascadeOpacityEnabled(true);
  parent->visit(renderer, VisitState());
  EXPECT_EQ(renderer.alphas, (std::vector<uint8_t>{255, 128}));
}

TEST_F(NodeTest, ImageReplacementKeepsPositionScaleAndRunningActions) {
  Layer* layer = startScene();
  Sprite* sprite = Sprite::create("hero.png");
  layer->addChild(sprite);
  sprite->setPosition(10, 20);
  sprite->setScale(0.8f);
  sprite->runAction(MoveTo::create(1.0, {110, 20}));
  // Half of the move is done, so the picture changes while the sprite is on its way, near x = 60.
  // The other half second must still bring it to 110.
  runner.advance(0.5);
  sprite->setTexture("button.png");
  EXPECT_EQ(sprite->getContentSize(), Size(100, 40));
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.8f);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
  runner.advance(0.5);
  EXPECT_FLOAT_EQ(sprite->getPositionX(), 110.0f);
}

TEST_F(NodeTest, MissingPictureGivesAnEmptySpriteReportedOnce) {
  Sprite* first = Sprite::create("nowhere.png");
  Sprite* second = Sprite::create("nowhere.png");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // A missing picture still gives a usable sprite, of zero size, so callers get no null pointer.
  EXPECT_EQ(first->getContentSize(), Size());
  // Two sprites asked for the same file, yet the trace holds one "missing" entry and one warning.
  const auto missing = trace.ofKind("missing");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].fields["file"].asString(), "nowhere.png");
  EXPECT_EQ(trace.ofKind("warn").size(), 1u);
}

TEST_F(NodeTest, LabelSizeFollowsItsTextAtOnce) {
  Label* label = Label::createWithSystemFont("一二三", "Arial Bold", 16, Size(40, 0));
  const float oneLine = 16 * 1.25f;
  // A height of 0 leaves the height to the text: two lines of 20 give 40, and the four lines below
  // give 80.
  EXPECT_EQ(label->getContentSize(), Size(40, 2 * oneLine)) << "two per line in 40 units";
  label->setString("一\n二\n三\n四");
  EXPECT_EQ(label->getContentSize(), Size(40, 4 * oneLine));
  label->setDimensions(100, 60);
  // A height that is set wins over the text: four lines would need 80, but the label reports 60.
  EXPECT_EQ(label->getContentSize(), Size(100, 60));
}

TEST_F(NodeTest, ClippingNodeClipsToItsStencilRectangleInWorldSpace) {
  // Records each clip rectangle as it is pushed, and keeps a depth that returns to zero only if
  // every push is matched by a pop.
  struct Clips : Renderer {
    std::vector<Rect> rects;
    int depth = 0;
    void drawQuad(const Texture*, const Vertex (&)[4]) override {}
    void pushClipRect(const Rect& r) override {
      rects.push_back(r);
      ++depth;
    }
    void popClip() override { --depth; }
  } renderer;
  Node* holder = Node::create();
  holder->setAnchorPoint({0, 0});
  holder->setPosition(10, 20);
  Node* stencil = Node::create();
  // With the anchor at the corner, the stencil's position is its lower left corner. A centred
  // anchor would shift the rectangle by half its size.
  stencil->setAnchorPoint({0, 0});
  stencil->setContentSize(Size(200, 100));
  stencil->setPosition(5, 5);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->addChild(Sprite::create("hero.png"));
  holder->addChild(clip);
  holder->visit(renderer, VisitState());
  ASSERT_EQ(renderer.rects.size(), 1u);
  // The holder's (10, 20) and the stencil's (5, 5) add up to (15, 25). Nothing is scaled, so the
  // size stays as set.
  EXPECT_EQ(renderer.rects[0], Rect(15, 25, 200, 100));
  EXPECT_EQ(renderer.depth, 0);
}

}  // namespace
}  // namespace engine::testing
