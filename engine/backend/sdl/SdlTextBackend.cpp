/*
 * Turns a text and its TextStyle into a size or a texture by way of one TextRasterizer. Both paths
 * first pass the style through convert(), so measuring and drawing work from the same settings.
 * Only drawing needs the renderer.
 */
#include "engine/backend/sdl/SdlTextBackend.h"

#include <SDL_ttf.h>

#include <utility>

#include "engine/backend/sdl/SdlTexture.h"
#include "engine/base/Log.h"

namespace engine {

SdlTextBackend::SdlTextBackend(SDL_Renderer* renderer, float contentScale,
                               std::unique_ptr<FontResolver> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {
  // A start-up failure is only logged, and construction goes on, so the object exists even without
  // a working SDL_ttf.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    ENGINE_LOGE("SdlTextBackend", "SDL_ttf cannot start: %s", TTF_GetError());
  }
  // Must come before the rasterizer is made, since the next line dereferences fonts_.
  if (!fonts_) fonts_ = std::make_unique<FontResolver>();
  rasterizer_ = std::make_unique<TextRasterizer>(*fonts_, contentScale);
}

// The rasterizer closes its fonts; SDL_ttf itself stays up for the rest of the process,
// since other backends may share it.
SdlTextBackend::~SdlTextBackend() = default;

void SdlTextBackend::setFontOverride(const std::string& path, int faceIndex) {
  // Changes the same resolver object that the rasterizer was given, so the rasterizer is not
  // rebuilt here.
  fonts_->setOverride(FontFile{path, faceIndex});
}

TextRasterizer::Style SdlTextBackend::convert(const TextStyle& style) {
  TextRasterizer::Style out;
  out.fontName = style.fontName;
  out.fontSize = style.fontSize;
  out.areaWidth = style.dimensions.width;
  out.areaHeight = style.dimensions.height;
  // No default case: a value outside the three leaves the alignment that Style starts with.
  switch (style.horizontal) {
    case TextHAlignment::Left:
      out.horizontal = TextRasterizer::HAlign::Left;
      break;
    case TextHAlignment::Center:
      out.horizontal = TextRasterizer::HAlign::Center;
      break;
    case TextHAlignment::Right:
      out.horizontal = TextRasterizer::HAlign::Right;
      break;
  }
  switch (style.vertical) {
    case TextVAlignment::Top:
      out.vertical = TextRasterizer::VAlign::Top;
      break;
    case TextVAlignment::Center:
      out.vertical = TextRasterizer::VAlign::Center;
      break;
    case TextVAlignment::Bottom:
      out.vertical = TextRasterizer::VAlign::Bottom;
      break;
  }
  return out;
}

Size SdlTextBackend::measure(const std::string& text, const TextStyle& style) {
  const TextMeasurement m = rasterizer_->measure(text, convert(style));
  return Size(m.width, m.height);
}

Texture* SdlTextBackend::render(const std::string& text, const TextStyle& style) {
  if (!renderer_) return nullptr;
  const TextImage image = rasterizer_->render(text, convert(style));
  // An image without area gives no texture, so callers must expect nullptr here as well as without
  // a renderer.
  if (image.width <= 0 || image.height <= 0) return nullptr;
  // The pixels are uploaded during this call, so image may die on return. The texture comes back
  // autoreleased: a caller that keeps it must retain it.
  return SdlTexture::createFromRgba(renderer_, image.width, image.height, image.pixels.data(),
                                    "text");
}

}  // namespace engine
