# Fonts, line breaking and text rasterising of the SDL backend, relative to the repository
# root. They need SDL2, SDL2_ttf and fontconfig.
set(ENGINE_SDL_TEXT_SOURCES
  engine/backend/sdl/text/FontResolver.cpp
  engine/backend/sdl/text/TextLayout.cpp
  engine/backend/sdl/text/TextRasterizer.cpp)
