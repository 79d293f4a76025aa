#include "scenes/MokujiScene.h"

#include <algorithm>

#include "app/SelfVoicing.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/StringFormat.h"
#include "engine/base/Trace.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/platform/files/FileUtils.h"
#include "native/CommonNative.h"
#include "scenes/FlowchartScene.h"
#include "scenes/GameFeatBanner.h"
#include "story/QuizData.h"
#include "widgets/WidgetStyle.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "MokujiScene";
constexpr const char* kSceneName = "MokujiScene";
constexpr const char* kUnknown = "？？？";
// What the voice says for a situation not reached yet: "？？？" would be read as punctuation.
constexpr const char* kUnreachedSpoken = "尚未到达";
// Pages of this status have a star instead of a page number.
constexpr int kStarredStatus = 2;
constexpr uint8_t kDimmed = 50;
constexpr uint8_t kFull = 255;

// A story file's value as a number, read the way the story pages read theirs ("1" and 1
// alike).
int numberOf(const Value& entry, const char* key) {
  return QuizData::leadingInteger(QuizData::valueAsText(entry[key]));
}

Label* rowText(const std::string& font, float width, TextHAlignment alignment) {
  Label* label =
      Label::createWithSystemFont("", font, 12, Size(width, 20), alignment, TextVAlignment::Center);
  label->setTextColor(widget_style::kTextBlue);
  return label;
}

}  // namespace

Scene* MokujiScene::createScene() {
  return wrapInScene(makeAutoreleased<MokujiScene>(), kSceneName);
}

bool MokujiScene::init() {
  if (!AbstractScene::init()) return false;
  if (!app) {
    ENGINE_LOGE(kLogTag, "no application object: the table of contents cannot be built");
    return false;
  }
  const float w = winSize.width, h = winSize.height;
  const float cx = w * 0.5f, cy = h * 0.5f;

  addChild(ColorLayer::create(Color4B(255, 255, 255, 255), w, h), 0);

  Sprite* heading = Sprite::create("select_title.png");
  heading->setPosition(cx, cy + 175);
  addChild(heading, 0);

  titleLabel = Label::createWithSystemFont("", widget_style::kButtonFont, 16, Size(w, 20),
                                           TextHAlignment::Center, TextVAlignment::Center);
  titleLabel->setTextColor(widget_style::kTextBlue);
  titleLabel->setPosition(cx, cy + 135);
  titleLabel->setName("mokuji_title");
  addChild(titleLabel.get(), 0);

  // Buttons are named once on the layer: a named button reports its state to the trace.
  rightButton = UIButtonOption::create("select_btn_r.png", [this](UIButtonOption*) { onClickR(); });
  rightButton->setPosition(cx + 135, cy + 135);
  addChild(rightButton.get(), 0);
  rightButton->setName("mokuji_right");
  rightButton->setSpokenName("下一页");

  leftButton = UIButtonOption::create("select_btn_l.png", [this](UIButtonOption*) { onClickL(); });
  leftButton->setPosition(cx - 135, cy + 135);
  addChild(leftButton.get(), 0);
  leftButton->setName("mokuji_left");
  leftButton->setSpokenName("上一页");

  UIButtonOption* back = UIButtonOption::create("select_btn_bg_0.png", [this](UIButtonOption*) {
    if (startLeaving()) app->showTitle();
  });
  back->setText("返回标题");
  back->setPosition(cx - 75, cy - 165);
  addChild(back, 0);
  back->setName("mokuji_back");

  startButton = UIButtonOption::create("select_btn_bg_1.png", [this](UIButtonOption*) {
    // The action comes a pulse after the tap; a swipe in between may have turned to a page
    // whose situation was never reached, and that one must not start.
    if (!startButton->isEnable()) return;
    if (startLeaving()) app->showPlay(static_cast<Situation>(currentPage));
  });
  startButton->setText("ここからはじめる");
  startButton->setTag(kStartButtonTag);
  startButton->setPosition(cx + 75, cy - 165);
  addChild(startButton.get(), 0);
  startButton->setName("mokuji_start");

  // In the gaps the contents leave: the count between the title and the first row, the
  // flowchart's button right of the dots, above the start button.
  foundLabel = Label::createWithSystemFont("", widget_style::kPopupFont, 10, Size(w, 14),
                                           TextHAlignment::Center, TextVAlignment::Center);
  foundLabel->setTextColor(widget_style::kTextBlue);
  foundLabel->setPosition(cx, cy + 114);
  foundLabel->setName("mokuji_found");
  addChild(foundLabel.get(), 0);

  flowButton = UIButtonOption::create("select_btn_flow.png", [this](UIButtonOption*) {
    if (!flowButton->isEnable()) return;
    if (startLeaving()) app->showFlowchart(static_cast<Situation>(currentPage));
  });
  flowButton->setPosition(cx + 138, cy - 129);
  addChild(flowButton.get(), 0);
  flowButton->setName("mokuji_flow");
  flowButton->setSpokenName("流程图");

  for (int i = 0; i < kPageCount; ++i) {
    Sprite* dot = Sprite::create("select_index.png");
    dot->setPosition(cx - 80 + 20 * i, cy - 130);
    dot->setOpacity(kDimmed);
    addChild(dot, 0);
    indexDots.emplace_back(dot);
  }

  currentPage = std::clamp(static_cast<int>(app->contentsPage), 0, kPageCount - 1);
  layouts.resize(kPageCount);
  layoutRead.assign(kPageCount, false);
  pageNode = Node::create();
  pageNode->setPosition(cx, cy);
  addChild(pageNode.get(), 0);

  addGameFeatBanner(this, app, kOverlayZ);
  addKeys(back);
  return true;
}

void MokujiScene::addKeys(UIButtonOption* back) {
  // Left and Right turn the page as the arrows do; Tab walks between start and back, and
  // the focus may rest on start where it is switched off (Return then does nothing).
  FocusTarget start = startButton->focusTarget();
  start.isAvailable = [this] { return startButton->isShownOnStage(); };
  keys()->addTarget(start);
  keys()->addTarget(back->focusTarget());
  keys()->setWalkKeys({}, {});
  auto arrow = [](UIButtonOption* button) {
    return [button] {
      if (button->isVisible() && button->isEnable()) button->press();
    };
  };
  keys()->bindKey(Key::Left, arrow(leftButton.get()));
  keys()->bindKey(Key::Right, arrow(rightButton.get()));
  keys()->bindKeyToTarget(Key::Escape, "mokuji_back");
  keys()->bindKey(Key::M, [this] {
    if (flowButton->isEnable()) flowButton->press();
  });
}

const FlowLayout* MokujiScene::layoutOf(int page) {
  if (page < 0 || page >= kPageCount) return nullptr;
  if (!layoutRead[page]) {
    layoutRead[page] = true;
    std::string error;
    layouts[page] = loadFlowLayout(GameApp::getSituation(page), &error);
    // A cross build may come without layouts: then the page has no count and no chart.
    if (!layouts[page]) ENGINE_LOGI(kLogTag, "no flowchart: %s", error.c_str());
  }
  return layouts[page] ? &*layouts[page] : nullptr;
}

bool MokujiScene::startLeaving() {
  if (leaving) return false;
  leaving = true;
  return true;
}

void MokujiScene::onEnter() {
  AbstractScene::onEnter();
  drawMokuji(pageNode.get(), currentPage);
  drawMokujiTitle(currentPage);
  if (!touchListener) {
    // Not swallowing, and behind the buttons' menus: a tap on a button stays the button's.
    touchListener = TouchListener::create();
    touchListener->onTouchBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
    touchListener->onTouchMoved = [this](const Touch& touch) { onTouchMoved(touch); };
    touchListener->onTouchEnded = [this](const Touch& touch) { onTouchEnded(touch); };
    addTouchListener(touchListener.get());
  }
  CommonNative::trackView("mokuji_imp");
  CommonNative::trackMbgad("mokuji_imp", "", "");
}

void MokujiScene::onExit() {
  AbstractScene::onExit();
}

void MokujiScene::makeRows(Node* node) {
  const float w = winSize.width;
  for (int r = 0; r < kRowCount; ++r) {
    const float y = 95.0f - 20.0f * r;
    Label* title = rowText(widget_style::kButtonFont, w - 30, TextHAlignment::Left);
    title->setPosition(0, y);
    title->setName(stringFormat("mokuji_row_%d", r));
    node->addChild(title, 0, titleTag(r));

    Label* number = rowText("Arial", w - 30, TextHAlignment::Right);
    number->setPosition(0, y);
    number->setName(stringFormat("mokuji_row_%d_page", r));
    node->addChild(number, 0, pageNumberTag(r));

    Sprite* star = Sprite::create("select_star.png");
    star->setPosition(w * 0.5f - 23, 97.0f - 20.0f * r);
    node->addChild(star, 0, starTag(r));
  }
}

void MokujiScene::drawMokuji(Node* node, int page) {
  if (!node) return;
  if (node->getChildrenCount() == 0) makeRows(node);

  auto labelAt = [node](int tag) { return dynamic_cast<Label*>(node->getChildByTag(tag)); };
  auto starAt = [node](int row) {
    return dynamic_cast<Sprite*>(node->getChildByTag(starTag(row)));
  };

  for (int r = 0; r < kRowCount; ++r) {
    changeLabelText(labelAt(titleTag(r)), "");
    changeLabelText(labelAt(pageNumberTag(r)), "");
    if (Sprite* star = starAt(r)) star->setVisible(false);
  }

  const std::string name = GameApp::getSituation(page);
  if (name.empty()) return;
  const ValueArray entries =
      FileUtils::getInstance()->readArrayFromPlist(stringFormat("%s.plist", name.c_str()));

  int row = 0;
  for (size_t i = 0; i < entries.size() && row < kRowCount; ++i) {
    const Value& entry = entries[i];
    if (numberOf(entry, "use_title") != 1) continue;
    const int pageNumber = static_cast<int>(i);
    const bool starred = numberOf(entry, "status") == kStarredStatus;
    const bool read = app->getReadSituationPage(name, pageNumber);

    changeLabelText(labelAt(titleTag(row)),
                    read ? QuizData::valueAsText(entry["title_name"]) : kUnknown);
    if (!starred) {
      changeLabelText(labelAt(pageNumberTag(row)),
                      read ? stringFormat("P%02d", pageNumber + 1) : std::string("P--"));
    } else if (Sprite* star = starAt(row)) {
      changeLabelIcon(star);
      star->setVisible(true);
    }
    ++row;
  }
}

void MokujiScene::drawMokujiTitle(int page) {
  titleLabel->stopAllActions();

  const bool hasPrevious = page > 0;
  leftButton->setBtnOpacity(hasPrevious ? kFull : kDimmed);
  leftButton->setEnable(hasPrevious);
  // Dimmed on the last page but still taking taps, which then change nothing.
  rightButton->setBtnOpacity(page < kPageCount - 1 ? kFull : kDimmed);

  // The first situation can always be started; the others once they have been reached.
  const bool startable = page == 0 || app->getReadSituation(GameApp::getSituation(page));
  const std::string title = startable ? GameApp::getSituationTitle(page) : kUnknown;
  changeLabelText(titleLabel.get(), title);
  // A page turned by the player is said; the first one is there before the screen enters.
  if (isRunning()) self_voicing::say(startable ? title : kUnreachedSpoken);
  startButton->setEnable(startable);
  startButton->setBtnOpacity(startable ? kFull : kDimmed);

  const FlowLayout* layout = layoutOf(page);
  changeLabelText(foundLabel.get(), layout ? FlowchartScene::foundText(*app, *layout) : "");
  const bool charted = startable && layout;
  flowButton->setEnable(charted);
  flowButton->setBtnOpacity(charted ? kFull : kDimmed);

  for (int i = 0; i < static_cast<int>(indexDots.size()); ++i) {
    indexDots[i]->setOpacity(i == page ? kFull : kDimmed);
  }
}

void MokujiScene::changeLabelText(Label* label, const std::string& text) {
  if (!label) return;
  label->stopAllActions();
  label->runAction(Sequence::create({ScaleTo::create(kFlipHalfSeconds, 1.0f, 0.0f),
                                     CallFunc::create([label, text] {
                                       // A flip to the text already there is no change a player
                                       // sees.
                                       if (label->getString() == text) return;
                                       label->setString(text);
                                       if (label->getName().empty()) return;
                                       Trace::emit("label", {{"scene", Value(kSceneName)},
                                                             {"name", Value(label->getName())},
                                                             {"text", Value(text)}});
                                     }),
                                     ScaleTo::create(kFlipHalfSeconds, 1.0f, 1.0f)}));
}

void MokujiScene::changeLabelIcon(Sprite* sprite) {
  if (!sprite) return;
  sprite->stopAllActions();
  sprite->runAction(Sequence::create({ScaleTo::create(kFlipHalfSeconds, 1.0f, 0.0f),
                                      ScaleTo::create(kFlipHalfSeconds, 1.0f, 1.0f)}));
}

void MokujiScene::turnTo(int page) {
  currentPage = page;
  drawMokuji(pageNode.get(), currentPage);
  drawMokujiTitle(currentPage);
}

void MokujiScene::onClickL() {
  if (currentPage > 0) turnTo(currentPage - 1);
}

void MokujiScene::onClickR() {
  if (currentPage < kPageCount - 1) turnTo(currentPage + 1);
}

bool MokujiScene::onTouchBegan(const Touch& touch) {
  touchStart = touch.getLocation();
  moveCount = 0;
  return true;
}

void MokujiScene::onTouchMoved(const Touch&) {
  ++moveCount;
}

void MokujiScene::onTouchEnded(const Touch& touch) {
  // A touch without a move is a tap, and taps are the buttons' business.
  if (moveCount < 1) return;
  // No minimum distance: a drag straight up or down counts as a swipe to the next page.
  const float dx = touchStart.x - touch.getLocation().x;
  int target = currentPage;
  if (dx < 0 && currentPage >= 1) {
    target = currentPage - 1;
  } else if (dx >= 0 && currentPage <= kPageCount - 2) {
    target = currentPage + 1;
  }
  if (target == currentPage) return;
  app->playSe(widget_style::kClickSound);
  turnTo(target);
}
