#pragma once
// The table of contents: one page per situation, in situation order. A page lists the
// situation's titled story pages (their titles once read, "？？？" before), their page
// numbers and a star for the pages of status 2. Arrows and swipes turn the pages;
// "ここからはじめる" starts the situation on show from its beginning once it has been reached
// (the first one always); "返回标题" goes back to the title. Under the title, how much of the
// situation the player has found ("12/15 · ★1/2": pages read, endings cleared); the small
// button right of the dots (and the M key) opens the situation's flowchart, once reached.
//
// Every text change flips the label (squeeze to nothing, new text, back), so a redraw shows
// on every row. The texts a player reads are reported to the trace as "label" events when
// they actually change: "mokuji_title", "mokuji_row_<r>" (a row's title),
// "mokuji_row_<r>_page" (its page number), r = 0 to 10, and "mokuji_found" (the count).

#include <optional>
#include <string>
#include <vector>

#include "app/AbstractScene.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "story/FlowLayout.h"
#include "widgets/UIButtonOption.h"

class MokujiScene : public AbstractScene {
 public:
  static constexpr int kPageCount = kSituationCount;
  static constexpr int kRowCount = 11;
  static constexpr int kStartButtonTag = 9;
  static constexpr int kOverlayZ = 99;
  // Each half of a flip.
  static constexpr double kFlipHalfSeconds = 0.1;

  // The children of row r in the page node, by tag.
  static int titleTag(int row) { return 3 * row; }
  static int pageNumberTag(int row) { return 3 * row + 1; }
  static int starTag(int row) { return 3 * row + 2; }

  static engine::Scene* createScene();

  void onEnter() override;
  void onExit() override;
  bool init() override;
  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);

  // Fills the page node with the rows of a situation (making the rows on first use).
  void drawMokuji(engine::Node* pageNode, int page);
  // The title, the arrows, the start button and the index dots for a page.
  void drawMokujiTitle(int page);
  void changeLabelText(engine::Label* label, const std::string& text);
  void changeLabelIcon(engine::Sprite* sprite);
  void onClickL();
  void onClickR();

  int getCurrentPage() const { return currentPage; }
  engine::Node* getPageNode() const { return pageNode.get(); }
  engine::Label* getTitleLabel() const { return titleLabel.get(); }
  UIButtonOption* getLeftButton() const { return leftButton.get(); }
  UIButtonOption* getRightButton() const { return rightButton.get(); }
  UIButtonOption* getStartButton() const { return startButton.get(); }
  UIButtonOption* getFlowButton() const { return flowButton.get(); }
  engine::Label* getFoundLabel() const { return foundLabel.get(); }
  const std::vector<engine::RefPtr<engine::Sprite>>& getIndexDots() const { return indexDots; }

 private:
  void makeRows(engine::Node* node);
  void turnTo(int page);
  // True the first time only: a second tap during the first one's pulse must not queue a
  // second scene behind the first.
  bool startLeaving();
  void addKeys(UIButtonOption* back);
  // The situation's flowchart layout, read once; null when the package has none.
  const FlowLayout* layoutOf(int page);

  engine::RefPtr<engine::Label> titleLabel;
  engine::RefPtr<UIButtonOption> rightButton;
  engine::RefPtr<UIButtonOption> leftButton;
  engine::RefPtr<UIButtonOption> startButton;
  engine::RefPtr<UIButtonOption> flowButton;
  engine::RefPtr<engine::Label> foundLabel;
  std::vector<std::optional<FlowLayout>> layouts;
  std::vector<bool> layoutRead;
  int currentPage = 0;
  engine::RefPtr<engine::Node> pageNode;
  engine::Vec2 touchStart;
  int moveCount = 0;
  std::vector<engine::RefPtr<engine::Sprite>> indexDots;
  engine::RefPtr<engine::TouchListener> touchListener;
  bool leaving = false;
};
