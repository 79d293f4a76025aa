// Texts measured the way the play screen lays them out: the same font names, sizes and
// areas, and the game's own text backend (its line breaking included), so "fits" here means
// fits on the screen. A page text that needs more height than its area spills over the
// buttons; a label that needs more than its button's text area spills off the button.

#include "engine/core/TextBackend.h"
#include "engine/core/Trace.h"
#include "tools/storycheck/Checks.h"

namespace storycheck {
namespace {

// The play screen's text area: the visible width less 10 on each side, 200 high.
// The option buttons: the picture play_btn_bg.png (140 x 56) less 20 in each direction.
struct TextArea {
  const char* what;
  float fontSize;
  float width;
  float height;
  engine::TextHAlignment horizontal;
};
constexpr const char* kPlayFont = "Arial Bold";
constexpr TextArea kPageText{"the text area", 14.0f, 320.0f - 20.0f, 200.0f,
                             engine::TextHAlignment::Left};
constexpr TextArea kOptionLabel{"its button", 12.0f, 140.0f - 20.0f, 56.0f - 20.0f,
                                engine::TextHAlignment::Center};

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

class Measurer {
 public:
  Measurer(engine::TextBackend& text, Findings& findings) : text_(text), findings_(findings) {}

  // false once the font turned out to be missing: nothing can be measured then.
  bool fits(const std::string& text, const TextArea& area, const std::string& file, int page,
            const std::string& what) {
    engine::TextStyle style;
    style.fontName = kPlayFont;
    style.fontSize = area.fontSize;
    style.dimensions = engine::Size(area.width, 0.0f);  // as high as the wrapped text
    style.horizontal = area.horizontal;
    style.vertical = engine::TextVAlignment::Center;
    warnings_.messages.clear();
    const float height = text_.measure(text, style).height;
    for (const std::string& message : warnings_.messages)
      findings_.error(file, page, what + ": " + message);
    if (height <= 0.0f && !text.empty()) {
      findings_.error(file, page,
                      std::string("cannot measure texts: no font for \"") + kPlayFont +
                          "\" (install fonts-noto-cjk, or pass --font FILE)");
      return false;
    }
    if (height > area.height + 0.01f) {
      findings_.error(file, page,
                      what + " needs " + std::to_string(static_cast<int>(height + 0.5f)) +
                          " units of height at size " +
                          std::to_string(static_cast<int>(area.fontSize)) + ", " +
                          std::to_string(static_cast<int>(area.width)) + " wide; " + area.what +
                          " holds " + std::to_string(static_cast<int>(area.height)));
    }
    return true;
  }

  WarningCollector& warnings() { return warnings_; }

 private:
  engine::TextBackend& text_;
  Findings& findings_;
  WarningCollector warnings_;
};

}  // namespace

void checkTextFit(const Story& story, engine::TextBackend& text, Findings& findings) {
  Measurer measurer(text, findings);
  engine::Trace::setSink(&measurer.warnings());
  bool measurable = true;
  for (const SituationFile& file : story.situations) {
    for (size_t n = 0; n < file.pages.size() && measurable; ++n) {
      const QuizData& quiz = *file.pages[n].quiz;
      const int page = static_cast<int>(n);
      measurable = measurer.fits(quiz.text, kPageText, file.path, page, "the page text");
      if (!measurable || quiz.status != 0) continue;  // only status 0 shows its options
      for (int option = 0; option < 2 && measurable; ++option) {
        measurable = measurer.fits(quiz.optionText[option], kOptionLabel, file.path, page,
                                   std::string(option == 0 ? "option A" : "option B") +
                                       " label \"" + quiz.optionText[option] + "\"");
      }
    }
  }
  engine::Trace::setSink(nullptr);
}

}  // namespace storycheck
