#pragma once
// Labels measured and drawn with real fonts: fontconfig finds the face, SDL_ttf lays out
// and rasterises, and the picture becomes a texture of the SDL renderer. Measuring needs
// no renderer, so sizes are the same in a window and headless.

#include <SDL.h>

#include <memory>

#include "engine/backend/sdl/text/FontResolver.h"
#include "engine/backend/sdl/text/TextRasterizer.h"
#include "engine/core/TextBackend.h"

namespace engine {

class SdlTextBackend : public TextBackend {
 public:
  // renderer may be null (measure only). contentScale: picture pixels per design unit.
  // fonts: a resolver made earlier (its configuration loads meanwhile), or a new one.
  SdlTextBackend(SDL_Renderer* renderer, float contentScale,
                 std::unique_ptr<FontResolver> fonts = nullptr);
  ~SdlTextBackend() override;

  // A font file (and face) used for every font name instead of fontconfig's choice.
  void setFontOverride(const std::string& path, int faceIndex);

  Size measure(const std::string& text, const TextStyle& style) override;
  Texture* render(const std::string& text, const TextStyle& style) override;

 private:
  static TextRasterizer::Style convert(const TextStyle& style);

  SDL_Renderer* renderer_;
  std::unique_ptr<FontResolver> fonts_;
  std::unique_ptr<TextRasterizer> rasterizer_;
};

}  // namespace engine
