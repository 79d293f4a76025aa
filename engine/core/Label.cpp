/*
 * Holds a text with its style and draws it as one textured quad. A setter that changes something
 * goes through relayout, which measures at once and marks the picture stale; draw renders a stale
 * picture and clears the mark. Several changes between two frames therefore cost several
 * measurements but one rendering.
 */
#include "engine/core/Label.h"

#include "engine/core/Display.h"
#include "engine/core/Renderer.h"

namespace engine {

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment horizontal, TextVAlignment vertical) {
  TextStyle style;
  style.fontName = fontName;
  style.fontSize = fontSize;
  style.dimensions = dimensions;
  style.horizontal = horizontal;
  style.vertical = vertical;
  return makeAutoreleased<Label>(text, style);
}

bool Label::init(const std::string& text, const TextStyle& style) {
  // A label needs a font size above zero; setSystemFontSize keeps to the same rule by ignoring
  // other sizes.
  if (style.fontSize <= 0.0f) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  text_ = text;
  style_ = style;
  relayout();
  return true;
}

// Must follow any change to text_ or style_, or the content size and the picture would still
// belong to the old values.
void Label::relayout() {
  setContentSize(TextBackend::current().measure(text_, style_));
  pictureStale_ = true;
  requestRedrawIfOnStage();
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
  if (fontName == style_.fontName) return;
  style_.fontName = fontName;
  relayout();
}

void Label::setSystemFontSize(float fontSize) {
  if (fontSize == style_.fontSize || fontSize <= 0.0f) return;
  style_.fontSize = fontSize;
  relayout();
}

void Label::setDimensions(float width, float height) {
  const Size dimensions(width, height);
  if (dimensions == style_.dimensions) return;
  style_.dimensions = dimensions;
  relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
  if (alignment == style_.horizontal) return;
  style_.horizontal = alignment;
  relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
  if (alignment == style_.vertical) return;
  style_.vertical = alignment;
  relayout();
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity,
                 const Color3B& displayedColor) {
  // Leaving before the stale check keeps the mark set, so an empty or fully transparent label
  // renders no picture until it has something to show.
  if (text_.empty() || displayedOpacity == 0) return;
  if (pictureStale_) {
    picture_ = TextBackend::current().render(text_, style_);
    pictureStale_ = false;
  }
  // The mark is already cleared here, so a rendering that gave no picture is not tried again until
  // the next relayout.
  if (!picture_) return;
  const Size size = picture_->getContentSize();
  const Color4B color(displayedColor, displayedOpacity);
  // Texture v runs against the node's y: the lower corners take v = 1 and the upper ones v = 0.
  const Vertex corners[4] = {
      {toWorld.apply({0, 0}), {0, 1}, color},
      {toWorld.apply({size.width, 0}), {1, 1}, color},
      {toWorld.apply({size.width, size.height}), {1, 0}, color},
      {toWorld.apply({0, size.height}), {0, 0}, color},
  };
  renderer.drawQuad(picture_.get(), corners);
}

}  // namespace engine
