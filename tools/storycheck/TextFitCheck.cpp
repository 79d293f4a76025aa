// Texts measured the way the game lays them out: the same font names, sizes and areas, and
// the game's own text backend (its line breaking included), so "fits" here means fits on
// the screen. A page text grows both ways from where the play screen centres it and must
// stay on the cream text panel, under its top border and above the option buttons; a label
// must stay inside its button's text area. A line that is wider than its area is broken by
// the game where it happens to fit, not where the author broke it. Both at the usual sizes
// and at those of the reading-comfort setting for larger text (its own place on the panel).

#include "app/GameApp.h"
#include "engine/base/Trace.h"
#include "engine/core/TextBackend.h"
#include "play/PlayLayout.h"
#include "scenes/EndingScene.h"
#include "tools/storycheck/Checks.h"

namespace storycheck {
namespace {

std::string units(float value) {
  return std::to_string(static_cast<int>(value + 0.5f));
}

// The backend reports a glyph its font lacks as a warning once per character; the check
// listens to the trace while it measures so that each such warning lands on the page that
// first used the character.
class WarningCollector : public engine::TraceSink {
 public:
  void record(double, const std::string& kind, const engine::ValueDict& fields) override {
    if (kind != "warn") return;
    for (const auto& field : fields) {
      if (field.first == "msg") messages.push_back(field.second.asString());
    }
  }
  std::vector<std::string> messages;
};

engine::TextStyle styleOf(const char* font, float size, float width,
                          engine::TextHAlignment horizontal) {
  engine::TextStyle style;
  style.fontName = font;
  style.fontSize = size;
  style.dimensions = engine::Size(width, 0.0f);  // as high as the wrapped text
  style.horizontal = horizontal;
  style.vertical = engine::TextVAlignment::Center;
  return style;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

class Measurer {
 public:
  Measurer(engine::TextBackend& text, Findings& findings) : text_(text), findings_(findings) {
    engine::Trace::setSink(&warnings_);
  }
  ~Measurer() { engine::Trace::setSink(nullptr); }

  // false once the font turned out to be missing: nothing can be measured after that.
  bool usable() const { return usable_; }

  // The laid-out size; a glyph the font lacks is an error on the page.
  engine::Size measure(const std::string& text, const engine::TextStyle& style,
                       const std::string& file, int page, const std::string& what) {
    warnings_.messages.clear();
    const engine::Size size = text_.measure(text, style);
    for (const std::string& message : warnings_.messages)
      findings_.error(file, page, what + ": " + message);
    if (size.height <= 0.0f && !text.empty()) {
      findings_.error(file, page,
                      "cannot measure texts: no font for \"" + style.fontName +
                          "\" (install fonts-noto-cjk, or pass --font FILE)");
      usable_ = false;
    }
    return size;
  }

  // Every line as the author broke it stays one line in an area `style` wide.
  void checkLines(const std::string& text, engine::TextStyle style, const std::string& file,
                  int page, const std::string& what, const std::string& area) {
    const float width = style.dimensions.width;
    style.dimensions = engine::Size();  // one line per "\n", unwrapped
    const std::vector<std::string> lines = linesOf(text);
    for (size_t n = 0; n < lines.size() && usable_; ++n) {
      if (lines[n].empty()) continue;
      const float wide = measure(lines[n], style, file, page, what).width;
      if (wide <= width + 0.01f) continue;
      findings_.warning(file, page,
                        what + ": line " + std::to_string(n + 1) + " (\"" + lines[n] + "\") is " +
                            units(wide) + " units wide at size " + units(style.fontSize) + "; " +
                            area + " is " + units(width) +
                            " wide, so the game breaks the line where it fits");
    }
  }

 private:
  engine::TextBackend& text_;
  Findings& findings_;
  WarningCollector warnings_;
  bool usable_ = true;
};

// At the larger text's sizes the finding says so; the author's lines may break there, which
// is the price of the larger size, so only the usual size has its lines checked.
std::string atSize(const PlayScreen& screen, float size) {
  return (screen.largeText ? "with larger text, at size " : "at size ") + units(size);
}

// false when the text does not fit (the finding is made).
bool checkPageText(Measurer& measurer, const PlayScreen& screen, const QuizData& quiz,
                   const std::string& file, int page, Findings& findings) {
  const engine::TextStyle style = styleOf(play_layout::kPageTextFont, screen.pageTextSize,
                                          screen.pageTextWidth, engine::TextHAlignment::Left);
  const float height = measurer.measure(quiz.text, style, file, page, "the page text").height;
  if (!measurer.usable()) return true;
  const bool withOptions = quiz.status == 0;
  const float room = screen.pageTextRoom(withOptions);
  if (height > room + 0.01f) {
    std::string where;
    const float overTop = screen.pageTextCentre + height * 0.5f - screen.panelTop;
    const float overBottom =
        screen.lowerEdge(withOptions) - (screen.pageTextCentre - height * 0.5f);
    if (overTop > 0.01f) where += "it runs " + units(overTop) + " over the panel's top border";
    if (overBottom > 0.01f) {
      where += std::string(where.empty() ? "it runs " : " and ") + units(overBottom) +
               (withOptions ? " into the option buttons" : " over the panel's bottom border");
    }
    if (height > screen.pageTextAreaHeight + 0.01f)
      where += ", and is taller than its label (" + units(screen.pageTextAreaHeight) + ")";
    findings.error(file, page,
                   "the page text needs " + units(height) + " units of height " +
                       atSize(screen, screen.pageTextSize) + ", " + units(screen.pageTextWidth) +
                       " wide, and the text panel has room for " + units(room) +
                       " around it: " + where);
    return false;
  }
  if (!screen.largeText)
    measurer.checkLines(quiz.text, style, file, page, "the page text", "the text area");
  return true;
}

bool checkOptionLabel(Measurer& measurer, const PlayScreen& screen, const QuizData& quiz,
                      int option, const std::string& file, int page, Findings& findings) {
  const std::string& label = quiz.optionText[option];
  const std::string what =
      std::string(option == 0 ? "option A" : "option B") + " label \"" + label + "\"";
  const engine::TextStyle style =
      styleOf(play_layout::kOptionTextFont, screen.optionTextSize, screen.optionTextArea.width,
              engine::TextHAlignment::Center);
  const float height = measurer.measure(label, style, file, page, what).height;
  if (!measurer.usable() || height <= screen.optionTextArea.height + 0.01f) return true;
  findings.error(file, page,
                 what + " needs " + units(height) + " units of height " +
                     atSize(screen, screen.optionTextSize) + ", " +
                     units(screen.optionTextArea.width) + " wide; its button holds " +
                     units(screen.optionTextArea.height));
  return false;
}

}  // namespace

void checkTextFit(const Story& story, const PlayScreen& screen, engine::TextBackend& text,
                  Findings& findings) {
  Measurer measurer(text, findings);
  // Every text at the usual size and then with larger text; a text that already does not
  // fit at the usual size is told once.
  const PlayScreen large = screen.withLargeText();
  for (const SituationFile& file : story.situations) {
    for (size_t n = 0; n < file.pages.size() && measurer.usable(); ++n) {
      const QuizData& quiz = *file.pages[n].quiz;
      const int page = static_cast<int>(n);
      if (checkPageText(measurer, screen, quiz, file.path, page, findings))
        checkPageText(measurer, large, quiz, file.path, page, findings);
      if (quiz.status != 0) continue;  // only status 0 shows its options
      for (int option = 0; option < 2 && measurer.usable(); ++option) {
        if (checkOptionLabel(measurer, screen, quiz, option, file.path, page, findings))
          checkOptionLabel(measurer, large, quiz, option, file.path, page, findings);
      }
    }
  }
}

void checkEndingTextFit(const EndingTexts& endings, engine::TextBackend& text, Findings& findings) {
  Measurer measurer(text, findings);
  const float width = GameApp::kDesignWidth - 2.0f * EndingScene::kEndingTextSideMargin;
  const engine::TextStyle style = styleOf(EndingScene::kTextFont, EndingScene::kEndingTextSize,
                                          width, engine::TextHAlignment::Center);
  for (const auto& [ending, words] : endings.texts) {
    if (!measurer.usable()) return;
    measurer.checkLines(words, style, endings.path, -1, "the ending \"" + ending + "\"",
                        "the ending text window");
  }
}

}  // namespace storycheck
