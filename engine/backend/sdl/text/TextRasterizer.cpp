/*
 * Labels are measured and drawn through one shared step, layOut(), which finds the font, wraps the
 * text in whole pixels and settles the image size, so both see the same lines. measure() then
 * divides by the content scale to return to design units, while render() fills a white transparent
 * image and has drawLine() put glyph coverage into its alpha. Opened fonts are shared by these
 * calls and stay open until destruction. If SDL_ttf did not start, font() returns null and only
 * the requested area remains of the result.
 */
#include "engine/backend/sdl/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "TextRasterizer";

// The result is negative when the content is larger than the room: 120 in 100 gives -10 centred
// and -20 at the end. drawLine() crops what falls outside.
int alignedOffset(int room, int used, bool centre, bool end) {
  if (end) return room - used;
  if (centre) return (room - used) / 2;
  return 0;
}

bool drawsInk(char32_t c) {
  // Control characters and both kinds of space, the ordinary and the ideographic, are blank by
  // nature, so a font without them deserves no warning.
  return c > U' ' && c != 0x7F && c != 0x3000;
}

}  // namespace

TextRasterizer::TextRasterizer(FontResolver& fonts, float contentScale)
    : fonts_(fonts), contentScale_(contentScale > 0 ? contentScale : 1.0f) {
  if (contentScale <= 0) {
    ENGINE_LOGE(kTag, "content scale %g is not positive; using 1", contentScale);
  }
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) ENGINE_LOGE(kTag, "SDL_ttf did not start: %s", TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
  // Fonts are closed before SDL_ttf stops: FreeType frees their faces with its library.
  for (auto& entry : openFonts_) {
    if (entry.second != nullptr) TTF_CloseFont(entry.second);
  }
  openFonts_.clear();
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextRasterizer::font(const std::string& fontName, float fontSize) {
  if (!ttfReady_) return nullptr;
  // Resolved on each call, so a changed override takes effect with the next label. The font opened
  // before stays in the map, and pointers already handed out remain valid.
  const std::optional<ResolvedFont> resolved = fonts_.resolve(fontName);
  if (!resolved) return nullptr;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * contentScale_)));
  // Names that resolve to the same file and face share one open font at a given pixel size.
  const FontKey key{resolved->file.path, resolved->file.faceIndex, pixelSize};
  auto open = openFonts_.find(key);
  if (open != openFonts_.end()) return open->second;

  TTF_Font* opened =
      TTF_OpenFontIndex(resolved->file.path.c_str(), pixelSize, resolved->file.faceIndex);
  if (opened == nullptr) {
    ENGINE_LOGE(kTag, "cannot open font %s (face %d) at %d px for \"%s\": %s",
                resolved->file.path.c_str(), resolved->file.faceIndex, pixelSize, fontName.c_str(),
                TTF_GetError());
  }
  openFonts_.emplace(key, opened);
  return opened;
}

TextRasterizer::PixelLayout TextRasterizer::layOut(const std::string& text, const Style& style) {
  PixelLayout laid;
  // The area is rounded to whole pixels first and the text wrapped to that, so no line can
  // come out wider than the image it goes into.
  const int areaWidth =
      static_cast<int>(std::lround(std::max(0.0f, style.areaWidth) * contentScale_));
  const int areaHeight =
      static_cast<int>(std::lround(std::max(0.0f, style.areaHeight) * contentScale_));
  laid.font = font(style.fontName, style.fontSize);
  if (laid.font != nullptr) {
    // Must stay the same formula as in font(), because the line spacing is capped relative to the
    // size the font was opened at.
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(style.fontSize * contentScale_)));
    laid.block = TextLayout::layout(text, laid.font, static_cast<float>(areaWidth), pixelSize);
    warnAboutMissingGlyphs(laid.font, style, laid.block);
  }
  // A given area fixes the size even if the text is larger. Without one the width is rounded up,
  // so the widest line keeps its last partial pixel.
  laid.width = areaWidth > 0 ? areaWidth : static_cast<int>(std::ceil(laid.block.width));
  laid.height = areaHeight > 0 ? areaHeight : static_cast<int>(std::ceil(laid.block.height));
  return laid;
}

TextMeasurement TextRasterizer::measure(const std::string& text, const Style& style) {
  const PixelLayout laid = layOut(text, style);
  TextMeasurement size;
  size.textWidth = laid.block.width / contentScale_;
  size.textHeight = laid.block.height / contentScale_;
  size.lineHeight = laid.block.lineHeight / contentScale_;
  size.lineCount = static_cast<int>(laid.block.lines.size());
  // The area is returned as given, not as rounded to pixels for the layout.
  size.width = style.areaWidth > 0 ? style.areaWidth : size.textWidth;
  size.height = style.areaHeight > 0 ? style.areaHeight : size.textHeight;
  return size;
}

TextImage TextRasterizer::render(const std::string& text, const Style& style) {
  const PixelLayout laid = layOut(text, style);
  TextImage image;
  image.width = laid.width;
  image.height = laid.height;
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  // resize() has zeroed every byte, so alpha is already 0 and only the colour needs setting.
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
  }
  if (laid.font == nullptr) return image;

  const TextBlock& block = laid.block;
  // TtfTextMetrics returns whole line heights, so the cast loses nothing.
  const int lineHeight = static_cast<int>(block.lineHeight);
  // For example, two lines of 42 make a block of 84; centred in 100 it starts at 8. With a font
  // height of 46 it is raised by 2, so the lines are drawn from 6 and 48.
  const int blockHeight = static_cast<int>(std::ceil(block.height));
  // A line's glyphs are drawn from the top of the font's full height; with the tighter
  // spacing they are raised by half the difference, so the ink sits in the middle of its line.
  int y = alignedOffset(image.height, blockHeight, style.vertical == VAlign::Center,
                        style.vertical == VAlign::Bottom) -
          (TTF_FontHeight(laid.font) - lineHeight) / 2;
  for (const TextLine& line : block.lines) {
    const int x =
        alignedOffset(image.width, static_cast<int>(std::ceil(line.width)),
                      style.horizontal == HAlign::Center, style.horizontal == HAlign::Right);
    // An empty line draws nothing but still moves y down.
    if (!line.text.empty()) drawLine(laid.font, line.text, x, y, image);
    y += lineHeight;
  }
  return image;
}

void TextRasterizer::drawLine(TTF_Font* font, const std::string& line, int x, int y,
                              TextImage& image) {
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), white);
  if (glyphs == nullptr) {
    ENGINE_LOGW(kTag, "cannot render \"%s\": %s", line.c_str(), TTF_GetError());
    return;
  }
  const bool locked = SDL_MUSTLOCK(glyphs) && SDL_LockSurface(glyphs) == 0;
  const SDL_PixelFormat* format = glyphs->format;
  // These bounds are in glyph coordinates. With x at -10, a surface 120 wide and an image 100
  // wide, columns 10 to 109 are copied and land on 0 to 99.
  const int fromX = std::max(0, -x), toX = std::min(glyphs->w, image.width - x);
  const int fromY = std::max(0, -y), toY = std::min(glyphs->h, image.height - y);
  if (format->BytesPerPixel != 4 || format->Amask == 0) {
    ENGINE_LOGW(kTag, "unexpected glyph surface format %s", SDL_GetPixelFormatName(format->format));
  } else if (fromX < toX && fromY < toY) {
    for (int row = fromY; row < toY; ++row) {
      // The pitch counts bytes and may include padding, so the row is found with a byte pointer
      // before the cast to pixels.
      const auto* source =
          reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(glyphs->pixels) +
                                          static_cast<ptrdiff_t>(row) * glyphs->pitch);
      // The clipping above keeps y + row and x + fromX from being negative, which the unsigned
      // arithmetic here relies on.
      uint8_t* target =
          image.pixels.data() + (static_cast<size_t>(y + row) * static_cast<size_t>(image.width) +
                                 static_cast<size_t>(x + fromX)) *
                                    4;
      for (int column = fromX; column < toX; ++column, target += 4) {
        // Only coverage is taken from the surface; the image is white already.
        const auto alpha = static_cast<uint8_t>((source[column] & format->Amask) >> format->Ashift);
        // Lines closer than their glyphs' height overlap; the stronger coverage wins.
        target[3] = std::max(target[3], alpha);
      }
    }
  }
  if (locked) SDL_UnlockSurface(glyphs);
  SDL_FreeSurface(glyphs);
}

void TextRasterizer::warnAboutMissingGlyphs(TTF_Font* font, const Style& style,
                                            const TextBlock& block) {
  for (const TextLine& line : block.lines) {
    for (char32_t c : decodeUtf8(line.text)) {
      if (!drawsInk(c) || TTF_GlyphIsProvided32(font, c) != 0) continue;
      // The insertion fails for a pair already reported. The key is the open font, so another size
      // of the same face reports the character again.
      if (!reportedMissingGlyphs_.emplace(font, c).second) continue;
      ENGINE_LOGW(kTag, "font \"%s\" has no glyph for U+%04X; it is drawn blank",
                  style.fontName.c_str(), static_cast<unsigned>(c));
    }
  }
}

}  // namespace engine
