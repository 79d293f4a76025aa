/*
 * Builds one situation's chart once, in init, and from then on only moves it. The layout and the
 * page records are loaded first, because the boxes, arrows, header count and keys are made from
 * them. Boxes, labels and arrows stand in vectors that run parallel to the layout's nodes and
 * edges, so one index serves them all. Drags, held arrow keys and the keyboard focus end in
 * placeChart, the one place that sets the chart's position and keeps it within its limits. Touches
 * are turned from screen to chart coordinates by subtracting that position.
 */
#include "scenes/FlowchartScene.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/StringFormat.h"
#include "engine/base/Trace.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "native/CommonNative.h"
#include "native/UnicodeText.h"
#include "story/QuizData.h"
#include "widgets/AlertNode.h"
#include "widgets/WidgetStyle.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "FlowchartScene";
constexpr const char* kSceneName = "FlowchartScene";
constexpr const char* kUnknown = "？？？";
// A record's status is compared with this to mark a read page as a game over.
constexpr int kGameOverStatus = 1;
constexpr float kBorder = 1.5f;
constexpr float kArrowWidth = 1.5f;
constexpr float kArrowHeadLength = 7.0f;
// The angle between the shaft and each barb, so the whole head opens to twice this, 56 degrees.
constexpr float kArrowHeadDegrees = 28.0f;
constexpr float kBoxFontSize = 9.0f;
constexpr float kExitFontSize = 7.5f;
constexpr float kOptionFontSize = 9.0f;
// Held arrow keys keep panning, half a step each twentieth of a second, after a pause like a
// key's own repeat (six of those ticks).
constexpr double kKeyRepeatSeconds = 1.0 / 20;
// Ticks 1 to 6 are skipped and the seventh moves the chart, so a held key starts to repeat about
// 0.35 s after it goes down.
constexpr int kKeyRepeatPause = 6;
constexpr int kKeyPanTag = 71;
const Color3B kArrowColor(112, 122, 134);
const Color3B kUnreadText(120, 120, 120);
const Color3B kHeaderLine(210, 222, 232);
const Color3B kLitText(190, 140, 0);
const char* const kStarLit = "select_star.png";
const char* const kStarDark = "flow_star_off.png";

// The layer is placed by its lower left corner, unlike the boxes and labels, which are placed by
// their centres. Callers subtract half the size where they want it centred.
ColorLayer* solid(const Color3B& color, float width, float height) {
  return ColorLayer::create(Color4B(color, 255), width, height);
}

// The label starts empty and the caller sets its string. With an empty area it takes the size of
// its text, which makeArrow relies on to measure an option's words.
Label* text(const std::string& font, float size, const Size& area, const Color3B& color) {
  Label* label = Label::createWithSystemFont("", font, size, area, TextHAlignment::Center,
                                             TextVAlignment::Center);
  label->setTextColor(color);
  return label;
}

// A box of the chart: a border round a filled inside, centred on its node.
Node* framedBox(const Size& size, const Color3B& fill, const Color3B& border) {
  Node* box = Node::create();
  box->setContentSize(size);
  box->setAnchorPoint(Vec2(0.5f, 0.5f));
  box->addChild(solid(border, size.width, size.height), 0);
  // The inside is smaller by the border on both sides: a 60 by 30 box gets a 57 by 27 inside. The
  // lower limit of 0 keeps a box thinner than its two borders from asking for a negative size.
  // Both layers have the same z, so the inside must be added after the border to show on top of
  // it.
  ColorLayer* inside = solid(fill, std::max(0.0f, size.width - 2 * kBorder),
                             std::max(0.0f, size.height - 2 * kBorder));
  inside->setPosition(kBorder, kBorder);
  box->addChild(inside, 0);
  return box;
}

// A straight stroke from a to b: the engine draws no lines, so a thin layer turned about a's
// end.
Node* stroke(const Vec2& a, const Vec2& b, float width, const Color3B& color) {
  const Vec2 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  Node* holder = Node::create();
  holder->setPosition(a);
  // The engine turns clockwise for positive degrees while atan2 counts anticlockwise, hence the
  // minus sign. A stroke going straight up has atan2 = 90 degrees and so a rotation of -90.
  holder->setRotation(-std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
  ColorLayer* bar = solid(color, length, width);
  // Lowered by half its width, so that the line from a to b runs through the middle of the bar and
  // not along its edge.
  bar->setPosition(0, -width * 0.5f);
  holder->addChild(bar);
  return holder;
}

void reportLabel(const std::string& name, const std::string& shown) {
  Trace::emit("label",
              {{"scene", Value(kSceneName)}, {"name", Value(name)}, {"text", Value(shown)}});
}

}  // namespace

Scene* FlowchartScene::createScene() {
  return wrapInScene(makeAutoreleased<FlowchartScene>(), kSceneName);
}

// Line breaks are dropped without a space in their place, then the length is counted in
// characters, not bytes, so a multi-byte character is not split. With a limit of 5, "abcde" stays
// whole and "abcdefg" becomes "abcde…".
std::string FlowchartScene::pageSummary(const std::string& pageText) {
  std::string line;
  for (char c : pageText) {
    if (c != '\n' && c != '\r') line += c;
  }
  if (utf8CharacterCount(line) <= kPrefixCharacters) return line;
  return utf8Prefix(line, kPrefixCharacters) + "…";
}

std::string FlowchartScene::foundText(GameApp& app, const FlowLayout& layout) {
  int pagesTotal = 0, pagesRead = 0;
  // A set, because several nodes may stand for the same ending: nodes for endings 2, 2 and 5 count
  // as two stars, not three.
  std::set<int> endings;
  for (const FlowNode& node : layout.nodes) {
    if (node.kind == FlowNode::Kind::Page) {
      ++pagesTotal;
      pagesRead += app.getReadSituationPage(layout.situation, node.page) ? 1 : 0;
    } else if (node.kind == FlowNode::Kind::Ending) {
      endings.insert(node.ending);
    }
  }
  int cleared = 0;
  for (int ending : endings)
    cleared += app.getClearedEnding(static_cast<Ending>(ending)) ? 1 : 0;
  // A situation whose pages hand over to no ending has no stars to count.
  if (endings.empty()) return stringFormat("%d/%d", pagesRead, pagesTotal);
  return stringFormat("%d/%d · ★%d/%d", pagesRead, pagesTotal, cleared,
                      static_cast<int>(endings.size()));
}

bool FlowchartScene::init() {
  if (!AbstractScene::init()) return false;
  if (!app) {
    ENGINE_LOGE(kLogTag, "no application object: the flowchart cannot be built");
    return false;
  }
  situationIndex = static_cast<int>(app->flowchartSituation);
  situation = GameApp::getSituation(situationIndex);
  std::string error;
  std::optional<FlowLayout> loaded = loadFlowLayout(situation, &error);
  if (!loaded) {
    ENGINE_LOGE(kLogTag, "no flowchart for \"%s\": %s", situation.c_str(), error.c_str());
    return false;
  }
  layout = std::move(*loaded);
  // Must come before makeChart, whose boxes and arrows look up the page facts. addKeys comes last
  // because it needs the back button and the boxes to exist.
  if (!readStory()) return false;

  addChild(solid(kBackground, winSize.width, winSize.height), 0);
  makeChart();
  makeHeader();
  addKeys();
  return true;
}

bool FlowchartScene::readStory() {
  const std::vector<RefPtr<QuizData>> records = QuizData::createAll(situation);
  if (records.empty()) {
    ENGINE_LOGE(kLogTag, "the story of \"%s\" has no pages", situation.c_str());
    return false;
  }
  // The index in this vector is the page number used by the layout's nodes and edges, so the
  // records must keep their order. The read marks are copied here once; a mark set later does not
  // change the boxes or arrows of this scene.
  pages.resize(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    pages[i].record = records[i];
    pages[i].read = app->getReadSituationPage(situation, static_cast<int>(i));
  }
  return true;
}

// Callers take nullptr as "not read": the box then shows the unknown text and an arrow from such a
// page stays hidden. The pointer goes into the vector, which is not resized after readStory.
const FlowchartScene::PageFacts* FlowchartScene::pageFacts(int page) const {
  if (page < 0 || page >= static_cast<int>(pages.size())) return nullptr;
  return &pages[page];
}

void FlowchartScene::makeHeader() {
  const float w = winSize.width, h = winSize.height;
  Node* header = solid(Color3B::white(), w, kHeaderHeight);
  header->setPosition(0, h - kHeaderHeight);
  addChild(header, 1);
  Node* line = solid(kHeaderLine, w, 1.5f);
  line->setPosition(0, h - kHeaderHeight);
  addChild(line, 1);

  // The width leaves 55 points free on each side of the centred title, which keeps it clear of the
  // back button centred at x = 28.
  Label* title = text(widget_style::kButtonFont, 16, Size(w - 110, 22), widget_style::kTextBlue);
  title->setString(GameApp::getSituationTitle(situationIndex));
  title->setPosition(w * 0.5f, h - 22);
  addChild(title, 1);

  Label* found = text(widget_style::kPopupFont, 10, Size(w - 110, 14), widget_style::kTextBlue);
  found->setString(foundText(*app, layout));
  found->setName("flow_found");
  found->setPosition(w * 0.5f, h - 43);
  addChild(found, 1);

  backButton = UIButtonOption::create("select_btn_l.png", [this](UIButtonOption*) { goBack(); });
  backButton->setPosition(28, h - kHeaderHeight * 0.5f);
  addChild(backButton.get(), 1);
  // addKeys binds Escape to a target of this same name, so the two strings must change together.
  backButton->setName("flow_back");
}

// One name serves the box, its label, its focus target and its trace event. The ending number in
// it counts from 0, while the text on the chart counts from 1: ending 0 is "..._ending_0" but
// reads "结局1".
std::string FlowchartScene::boxName(const FlowNode& node) const {
  switch (node.kind) {
    case FlowNode::Kind::Page:
      return stringFormat("flow_%s_%d", situation.c_str(), node.page);
    case FlowNode::Kind::Ending:
      return stringFormat("flow_%s_ending_%d", situation.c_str(), node.ending);
    case FlowNode::Kind::Exit:
      return stringFormat("flow_%s_exit_%s", situation.c_str(), node.situation.c_str());
  }
  return "";
}

std::string FlowchartScene::boxText(const FlowNode& node) const {
  switch (node.kind) {
    case FlowNode::Kind::Page: {
      const PageFacts* facts = pageFacts(node.page);
      return facts && facts->read ? pageSummary(facts->record->text) : kUnknown;
    }
    case FlowNode::Kind::Ending:
      return app->getClearedEnding(static_cast<Ending>(node.ending))
                 ? stringFormat("结局%d", node.ending + 1)
                 : kUnknown;
    case FlowNode::Kind::Exit:
      return GameApp::getSituationTitle(situationOfName(node.situation));
  }
  return "";
}

// Writes the label into boxLabels[index], so makeChart has to size that vector first. The box's
// origin is its lower left corner for its children, while the box itself is placed by its centre.
Node* FlowchartScene::makeBox(const FlowNode& node, std::size_t index) {
  const Size& size = node.size;
  Node* box = nullptr;
  Label* label = nullptr;
  const std::string shown = boxText(node);
  if (node.kind == FlowNode::Kind::Ending) {
    const bool lit = app->getClearedEnding(static_cast<Ending>(node.ending));
    box = Node::create();
    box->setContentSize(size);
    box->setAnchorPoint(Vec2(0.5f, 0.5f));
    Sprite* star = Sprite::create(lit ? kStarLit : kStarDark);
    const Size picture = star->getContentSize();
    // The star fills the box; its words hang under it.
    const float side = std::min(size.width, size.height);
    // Scaled evenly so that the picture's width equals the box's shorter side: a picture 60 wide
    // in a 40 by 30 box gets scale 0.5. The test on the width avoids a division by zero.
    if (picture.width > 0 && side > 0) star->setScale(side / picture.width);
    star->setPosition(size.width * 0.5f, size.height * 0.5f);
    box->addChild(star, 0);
    label =
        text(widget_style::kPopupFont, 8, Size(size.width + 20, 12), lit ? kLitText : kUnreadText);
    label->setPosition(size.width * 0.5f, -5);
  } else {
    // These are the colours of a way out; a page replaces all three below.
    Color3B fill = kExitFill, border = kExitBorder, ink = widget_style::kTextBlue;
    if (node.kind == FlowNode::Kind::Page) {
      const PageFacts* facts = pageFacts(node.page);
      const bool read = facts && facts->read;
      // Needs the page to be read, so an unread game over looks like any other unread page and
      // gives nothing away.
      const bool gameOver = read && facts->record->status == kGameOverStatus;
      fill = !read ? kUnreadFill : gameOver ? kGameOverFill : kReadFill;
      border = !read ? kUnreadBorder : gameOver ? kGameOverBorder : kReadBorder;
      ink = read ? widget_style::kTextBlue : kUnreadText;
      box = framedBox(size, fill, border);
      if (gameOver) {
        // The game over's own mark: a red corner with a cross, whatever the text says.
        Node* mark = solid(kGameOverBorder, 12, 12);
        mark->setPosition(size.width - 12, size.height - 12);
        box->addChild(mark, 1);
        Label* cross = text("Arial Bold", 9, Size(12, 12), Color3B::white());
        cross->setString("×");
        // The same centre as the 12 by 12 mark, whose lower left corner is 12 in from the box's
        // top right.
        cross->setPosition(size.width - 6, size.height - 6);
        box->addChild(cross, 2);
      }
    } else {
      box = framedBox(size, fill, border);
    }
    // A way out names a whole situation's title, which may take two lines of a smaller size.
    const bool exit = node.kind == FlowNode::Kind::Exit;
    label =
        text(exit ? widget_style::kButtonFont : widget_style::kPopupFont,
             exit ? kExitFontSize : kBoxFontSize,
             exit ? Size(size.width - 4, size.height) : Size(size.width - 6, size.height - 4), ink);
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
  }
  label->setString(shown);
  label->setName(boxName(node));
  box->addChild(label, 3);
  box->setName(boxName(node));
  box->setPosition(node.center);
  boxLabels[index] = label;
  return box;
}

Node* FlowchartScene::makeArrow(const FlowEdge& edge) {
  Node* arrow = Node::create();
  const std::vector<Vec2>& points = edge.points;
  // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an edge
  // without points.
  for (size_t i = 0; i + 1 < points.size(); ++i)
    arrow->addChild(stroke(points[i], points[i + 1], kArrowWidth, kArrowColor), 0);
  if (points.size() >= 2) {
    const Vec2 tip = points.back();
    const Vec2 d = tip - points[points.size() - 2];
    // The direction from the tip back along the last segment; each barb is turned from it by the
    // spread. For an arrow pointing straight down it is 90 degrees, the barbs lie at 62 and 118,
    // and with a length of 7 they end about 3.3 to either side of the tip and 6.2 above it.
    const float back = std::atan2(-d.y, -d.x);
    const float spread = kArrowHeadDegrees * 3.14159265f / 180.0f;
    for (float side : {-1.0f, 1.0f}) {
      const float angle = back + side * spread;
      const Vec2 end(tip.x + kArrowHeadLength * std::cos(angle),
                     tip.y + kArrowHeadLength * std::sin(angle));
      arrow->addChild(stroke(tip, end, kArrowWidth + 0.5f, kArrowColor), 0);
    }
  }
  const PageFacts* facts = pageFacts(edge.fromPage);
  // An edge whose option is neither 0 nor 1, or whose option has no text, is drawn without a
  // label.
  if (facts && edge.option >= 0 && edge.option < 2 &&
      !facts->record->optionText[edge.option].empty()) {
    Label* label =
        text(widget_style::kButtonFont, kOptionFontSize, Size(), widget_style::kTextBlue);
    label->setString(facts->record->optionText[edge.option]);
    // Measured after the string is set, since the label was made without an area and its size
    // comes from the text.
    const Size area = label->getContentSize();
    // On a plate of the background, so the arrow does not run through the words.
    Node* plate = solid(kBackground, area.width + 4, area.height + 2);
    plate->setPosition(edge.labelAt.x - area.width * 0.5f - 2,
                       edge.labelAt.y - area.height * 0.5f - 1);
    arrow->addChild(plate, 1);
    label->setPosition(edge.labelAt);
    arrow->addChild(label, 2);
  }
  // Hides the strokes, plate and label together. The arrow is still returned and stored, so that
  // its index goes on matching the layout's edge.
  arrow->setVisible(facts && facts->read);
  return arrow;
}

void FlowchartScene::makeChart() {
  // The stencil covers the view from the screen's lower left corner up to the header, so a chart
  // panned upwards is cut off at the header's edge.
  Node* stencil = Node::create();
  stencil->setAnchorPoint(Vec2(0, 0));
  stencil->setContentSize(viewSize());
  clip = ClippingNode::create(stencil);
  addChild(clip.get(), 0);

  // The layout's coordinates are used unchanged inside this node; its position alone is the pan
  // offset.
  chart = Node::create();
  clip->addChild(chart.get());
  // Arrows behind the boxes: a tip touches its box's edge, and a line never crosses a text.
  for (const FlowEdge& edge : layout.edges) {
    Node* arrow = makeArrow(edge);
    chart->addChild(arrow, 0);
    arrows.emplace_back(arrow);
  }
  // Sized before the loop because makeBox stores its label by index.
  boxes.resize(layout.nodes.size());
  boxLabels.resize(layout.nodes.size());
  for (size_t i = 0; i < layout.nodes.size(); ++i) {
    Node* box = makeBox(layout.nodes[i], i);
    chart->addChild(box, 1);
    boxes[i] = box;
  }

  // The opening page at the top, in the middle across where the chart is wider than the
  // screen.
  const FlowNode* opening = layout.pageNode(0);
  const float x = opening ? winSize.width * 0.5f - opening->center.x : 0.0f;
  // Puts the chart's top one margin below the header. With a view 424 high and a chart 900 high, y
  // = 424 - 900 - 12 = -488, and the top is at 412. Where the chart fits into the view, placeChart
  // centres it instead.
  placeChart(Vec2(x, viewHeight() - layout.size.height - kMargin));
}

void FlowchartScene::placeChart(const Vec2& offset) {
  auto clampAxis = [](float at, float chartLength, float viewLength) {
    // A chart that fits with its margins is centred, whatever was asked for: 200 in a view of 320
    // is put at 60. This also has to come before the clamp, whose lower limit could otherwise
    // exceed its upper one. A chart 600 long in that view may move between -292 and 12.
    if (chartLength + 2 * kMargin <= viewLength) return (viewLength - chartLength) * 0.5f;
    return std::clamp(at, viewLength - chartLength - kMargin, kMargin);
  };
  chart->setPosition(clampAxis(offset.x, layout.size.width, winSize.width),
                     clampAxis(offset.y, layout.size.height, viewHeight()));
}

void FlowchartScene::bringIntoView(std::size_t node) {
  const FlowNode& shown = layout.nodes[node];
  // The node's centre as it now stands in the view: chart coordinates plus the pan offset.
  const Vec2 at = chart->getPosition() + shown.center;
  const Size half = shown.size * 0.5f;
  const bool inside = at.x - half.width >= kMargin &&
                      at.x + half.width <= winSize.width - kMargin &&
                      at.y - half.height >= kMargin && at.y + half.height <= viewHeight() - kMargin;
  // The result is still clamped, so a box near the chart's edge comes into view without reaching
  // the middle.
  if (!inside) placeChart(Vec2(winSize.width * 0.5f, viewHeight() * 0.5f) - shown.center);
}

void FlowchartScene::panBy(const Vec2& delta) {
  // Starts from the clamped position, so distance dragged past the end is not saved up: moving
  // back pans at once.
  placeChart(chart->getPosition() + delta);
}

void FlowchartScene::onEnter() {
  AbstractScene::onEnter();
  // The scene can enter the stage more than once; the listener is made and added only the first
  // time.
  if (!touchListener) {
    touchListener = TouchListener::create();
    touchListener->onTouchBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
    touchListener->onTouchMoved = [this](const Touch& touch) { onTouchMoved(touch); };
    touchListener->onTouchEnded = [this](const Touch& touch) { onTouchEnded(touch); };
    touchListener->onTouchCancelled = [this](const Touch&) { dragging = edgeSwipe = false; };
    addTouchListener(touchListener.get());
  }
  if (!reported) {
    // What the screen shows from its first frame: every box, and the count. Told in that
    // frame, after the scene itself has been reported.
    reported = true;
    runAction(CallFunc::create([this] {
      for (const auto& label : boxLabels)
        reportLabel(label->getName(), label->getString());
      reportLabel("flow_found", foundText(*app, layout));
    }));
  }
  CommonNative::trackView("flowchart_imp");
}

int FlowchartScene::pageAt(const Vec2& screenPoint) const {
  // The part under the header is clipped away, so a box that lies there unseen must not answer a
  // tap.
  if (screenPoint.y >= viewHeight()) return -1;
  const Vec2 at = screenPoint - chart->getPosition();
  for (const FlowNode& node : layout.nodes) {
    if (node.kind != FlowNode::Kind::Page) continue;
    const Rect area(node.center.x - node.size.width * 0.5f, node.center.y - node.size.height * 0.5f,
                    node.size.width, node.size.height);
    if (!area.containsPoint(at)) continue;
    const PageFacts* facts = pageFacts(node.page);
    // The first page box that holds the point decides; an unread one gives -1, so a tap on it does
    // nothing.
    return facts && facts->read ? node.page : -1;
  }
  return -1;
}

void FlowchartScene::showPageText(int page) {
  const PageFacts* facts = pageFacts(page);
  if (!facts) return;
  app->playSe(widget_style::kClickSound);
  AlertNode* popup = AlertNode::create(facts->record->text, "OK");
  if (!popup) return;
  addChild(popup, kPopupZ);
  popup->show();
  Trace::emit("label", {{"scene", Value(kSceneName)},
                        {"name", Value("flow_popup")},
                        {"text", Value(facts->record->text)}});
}

void FlowchartScene::goBack() {
  // The flag is not cleared again, so a second press, Escape or swipe while the scene is being
  // replaced does not ask for the contents twice.
  if (leaving) return;
  leaving = true;
  app->showMokuji(static_cast<Situation>(situationIndex));
}

bool FlowchartScene::onTouchBegan(const Touch& touch) {
  touchStart = touch.getLocation();
  dragging = false;
  // Decided by the starting point alone and kept for the whole touch: one that starts at x = 15
  // does not pan the chart, however far it goes.
  edgeSwipe = touchStart.x < kEdgeWidth;
  return true;
}

void FlowchartScene::onTouchMoved(const Touch& touch) {
  const Vec2 moved = touch.getLocation() - touchStart;
  // A move of (6, 6) is about 8.5 long and passes the slop of 8. The flag stays set until the next
  // touch, so a finger that returns to its starting point is no longer a tap.
  if (!dragging && std::hypot(moved.x, moved.y) >= kTapSlop) {
    dragging = true;
    // The chart follows from where the finger went down, not from where it passed the slop.
    if (!edgeSwipe) panBy(moved);
    // The pan above already includes this event's movement; going on would add it a second time.
    return;
  }
  // A swipe from the edge is the way back, not a pan.
  if (dragging && !edgeSwipe) panBy(touch.getLocation() - touch.previousLocation);
}

void FlowchartScene::onTouchEnded(const Touch& touch) {
  const Vec2 moved = touch.getLocation() - touchStart;
  // The swipe must go further across than up or down: (70, 20) leads back, (70, 80) does not. A
  // touch at the edge that stays within the slop falls through and still counts as a tap.
  if (edgeSwipe && moved.x > kBackSwipeDistance && moved.x > std::fabs(moved.y)) {
    goBack();
    return;
  }
  if (dragging) return;
  const int page = pageAt(touch.getLocation());
  if (page >= 0) showPageText(page);
}

void FlowchartScene::addKeys() {
  keys()->addTarget(backButton->focusTarget());
  // The arrows pan the chart; Tab walks the back button and then the read pages, top to
  // bottom, the chart bringing each into view, and Return shows its text as a tap does.
  keys()->setWalkKeys({}, {});
  std::vector<std::size_t> readPages;
  for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
    const FlowNode& node = layout.nodes[i];
    const PageFacts* facts = node.kind == FlowNode::Kind::Page ? pageFacts(node.page) : nullptr;
    if (facts && facts->read) readPages.push_back(i);
  }
  std::stable_sort(readPages.begin(), readPages.end(), [this](std::size_t a, std::size_t b) {
    const Vec2& first = layout.nodes[a].center;
    const Vec2& second = layout.nodes[b].center;
    // The y axis points up, so the greater y is the higher box and comes first; boxes at the same
    // height go from left to right.
    return first.y != second.y ? first.y > second.y : first.x < second.x;
  });
  for (std::size_t i : readPages) {
    const FlowNode& node = layout.nodes[i];
    FocusTarget target;
    target.name = boxName(node);
    target.node = boxes[i];
    // In the box's own coordinates, from its lower left corner, so it stays right while the chart
    // moves.
    target.area = Rect(0, 0, node.size.width, node.size.height);
    const int page = node.page;
    target.press = [this, page] { showPageText(page); };
    // Needs no check for nullptr, because only pages with facts and a read mark were collected
    // above.
    target.spokenName = [this, page] { return pageFacts(page)->record->text; };
    target.focused = [this, i] { bringIntoView(i); };
    keys()->addTarget(std::move(target));
  }
  keys()->bindKeyToTarget(Key::Escape, "flow_back");
  const struct {
    Key key;
    Vec2 direction;
  } pans[] = {{Key::Left, {1, 0}}, {Key::Right, {-1, 0}}, {Key::Up, {0, -1}}, {Key::Down, {0, 1}}};
  for (const auto& pan : pans) {
    const Vec2 direction = pan.direction;
    // Pressing starts the pan and releasing stops it; stopKeyPan ends whichever pan is running.
    keys()->bindKey(
        pan.key, [this, direction] { startKeyPan(direction); }, [this] { stopKeyPan(); });
  }
}

void FlowchartScene::startKeyPan(const Vec2& direction) {
  // The chart moves the other way from the key: Right shows more of the right.
  const Vec2 step = direction * kKeyPanStep;
  // Removes a repeat that is still running, so two keys never add up their movement.
  stopKeyPan();
  // The first step is taken at once and in full, 40 points, so that a short press already moves
  // the chart.
  panBy(step);
  keyPanTicks = 0;
  Action* repeat = RepeatForever::create(
      Sequence::create({Delay::create(kKeyRepeatSeconds), CallFunc::create([this, step] {
                          // After the pause each tick moves 20 points, about 400 a second. At the
                          // chart's end the ticks go on, but the clamp holds the chart in place.
                          if (++keyPanTicks > kKeyRepeatPause) panBy(step * 0.5f);
                        })}));
  // The tag is how stopKeyPan finds this action; without it the endless repeat would outlast the
  // key.
  repeat->setTag(kKeyPanTag);
  runAction(repeat);
}

void FlowchartScene::stopKeyPan() {
  stopActionByTag(kKeyPanTag);
}
