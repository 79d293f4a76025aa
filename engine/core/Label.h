#pragma once
// Text on the stage, in a system font. Its content size follows the text at once (layouts
// read it right after setString); its picture is made lazily at the next draw.

#include <string>

#include "engine/core/Node.h"
#include "engine/core/TextBackend.h"
#include "engine/core/Texture.h"

namespace engine {

class Label : public Node {
 public:
  static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                     float fontSize, const Size& dimensions = Size(),
                                     TextHAlignment horizontal = TextHAlignment::Left,
                                     TextVAlignment vertical = TextVAlignment::Top);
  // This init overloads the base's, not hides it.
  using Node::init;
  bool init(const std::string& text, const TextStyle& style);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setSystemFontName(const std::string& fontName);
  void setSystemFontSize(float fontSize);
  void setDimensions(float width, float height);
  void setHorizontalAlignment(TextHAlignment alignment);
  void setVerticalAlignment(TextVAlignment alignment);
  // The text colour is the node's colour (glyphs are drawn white and tinted).
  void setTextColor(const Color3B& color) { setColor(color); }
  const TextStyle& getStyle() const { return style_; }

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity,
            const Color3B& displayedColor) override;

 private:
  void relayout();

  std::string text_;
  TextStyle style_;
  RefPtr<Texture> picture_;
  bool pictureStale_ = true;
};

}  // namespace engine
