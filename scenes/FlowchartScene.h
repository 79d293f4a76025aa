#pragma once
// One situation's flowchart: its pages as boxes, the options as arrows between them, the
// endings its pages hand over to as stars and the ways out to other situations as labelled
// boxes, laid out at build time (story/FlowLayout). What a box shows comes from the story
// and the player's read marks: a read page the first words of its text, an unread one
// "？？？"; a read game-over page is marked red; a star is gold once its ending was cleared.
// An arrow shows once the page it starts from was read (a player knows where a choice leads
// only after meeting the choice), with the option's label on it.
//
// The chart pans by drag and by the arrow keys, clamped to its extent, and opens with the
// opening page at the top. A tap on a read page shows its whole text in a pop-up; Tab walks
// the read pages (bringing each into view) and Return shows the focused one's. Back to
// the contents, on this situation's page: the back button, Escape, or a swipe to the right
// that starts at the screen's left edge. The screen reads the store and never writes it.
//
// Trace: every box is a "label" event when the screen enters, named
// "flow_<situation>_<page>", "flow_<situation>_ending_<n>", "flow_<situation>_exit_<target>",
// with the text it shows; "flow_found" is the header's count, "flow_popup" a pop-up's text.

#include <optional>
#include <string>
#include <vector>

#include "app/AbstractScene.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/Label.h"
#include "engine/core/Touch.h"
#include "story/FlowLayout.h"
#include "story/QuizData.h"
#include "widgets/UIButtonOption.h"

class FlowchartScene : public AbstractScene {
 public:
  static constexpr float kHeaderHeight = 56.0f;
  // Room kept between the chart's extent and the screen's edges when panned to the end.
  static constexpr float kMargin = 12.0f;
  static constexpr float kKeyPanStep = 40.0f;
  // A touch that moves less than this is still a tap.
  static constexpr float kTapSlop = 8.0f;
  // The back swipe: it starts this near the left edge and goes at least this far right.
  static constexpr float kEdgeWidth = 20.0f;
  static constexpr float kBackSwipeDistance = 60.0f;
  static constexpr int kPopupZ = 99;
  // Characters of a page's text a box shows before it is cut.
  static constexpr std::size_t kPrefixCharacters = 5;

  // The box colours, read back from the pixels by the tests.
  static constexpr engine::Color3B kReadFill{255, 255, 255};
  static constexpr engine::Color3B kReadBorder{34, 164, 255};
  static constexpr engine::Color3B kUnreadFill{214, 214, 214};
  static constexpr engine::Color3B kUnreadBorder{158, 158, 158};
  static constexpr engine::Color3B kGameOverFill{255, 232, 228};
  static constexpr engine::Color3B kGameOverBorder{236, 75, 63};
  static constexpr engine::Color3B kExitFill{227, 243, 255};
  static constexpr engine::Color3B kExitBorder{28, 127, 208};
  static constexpr engine::Color3B kBackground{255, 250, 238};

  // The flowchart of GameApp::flowchartSituation; nullptr when its layout cannot be read.
  static engine::Scene* createScene();

  // "12/15 · ★1/2": the situation's pages read of its pages, the endings cleared of those its
  // pages hand over to ("12/15" alone where they hand over to none).
  static std::string foundText(GameApp& app, const FlowLayout& layout);
  // What a page's box shows: the first characters of its text on one line, or "？？？".
  static std::string pageSummary(const std::string& text);

  bool init() override;
  void onEnter() override;

  // Pans the chart by a distance, kept within its extent.
  void panBy(const engine::Vec2& delta);
  // Centres layout.nodes[node] in the view, unless it is in view already.
  void bringIntoView(std::size_t node);

  const FlowLayout& getLayout() const { return layout; }
  engine::Node* getChart() const { return chart.get(); }
  // The node for layout.nodes[i], named as its trace label is.
  engine::Node* getBox(std::size_t node) const { return boxes[node].get(); }
  engine::Label* getBoxLabel(std::size_t node) const { return boxLabels[node].get(); }
  // The arrow for layout.edges[i]; hidden while its page is unread.
  engine::Node* getArrow(std::size_t edge) const { return arrows[edge].get(); }
  UIButtonOption* getBackButton() const { return backButton.get(); }
  // The part of the screen the chart shows in (below the header).
  engine::Size viewSize() const { return engine::Size(winSize.width, viewHeight()); }

 private:
  struct PageFacts {
    engine::RefPtr<QuizData> record;
    bool read = false;
  };

  bool readStory();
  void makeHeader();
  void makeChart();
  engine::Node* makeBox(const FlowNode& node, std::size_t index);
  engine::Node* makeArrow(const FlowEdge& edge);
  float viewHeight() const { return winSize.height - kHeaderHeight; }
  void placeChart(const engine::Vec2& offset);
  std::string boxName(const FlowNode& node) const;
  std::string boxText(const FlowNode& node) const;
  const PageFacts* pageFacts(int page) const;
  // The read page whose box holds a point of the screen, or -1.
  int pageAt(const engine::Vec2& screenPoint) const;
  void showPageText(int page);
  void goBack();
  void addKeys();
  void startKeyPan(const engine::Vec2& direction);
  void stopKeyPan();

  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);

  std::string situation;
  int situationIndex = 0;
  FlowLayout layout;
  std::vector<PageFacts> pages;
  engine::RefPtr<engine::ClippingNode> clip;
  engine::RefPtr<engine::Node> chart;
  std::vector<engine::RefPtr<engine::Node>> boxes;
  std::vector<engine::RefPtr<engine::Label>> boxLabels;
  std::vector<engine::RefPtr<engine::Node>> arrows;
  engine::RefPtr<UIButtonOption> backButton;
  engine::RefPtr<engine::TouchListener> touchListener;
  engine::Vec2 touchStart;
  bool dragging = false;
  bool edgeSwipe = false;
  bool leaving = false;
  bool reported = false;
  int keyPanTicks = 0;
};
