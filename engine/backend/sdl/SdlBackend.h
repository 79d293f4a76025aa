#pragma once
// Puts the engine on SDL: a renderer (a window's, or a software one on a surface for
// headless runs and screenshots), picture loading, real-font labels, and for the window the
// event loop that turns the mouse into touches and window states into the application's
// background and foreground steps.
//
// Lifetime: textures belong to this backend's SDL renderer, so destroying the backend first
// ends the running scene and empties the caches (Director::reset).

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Geometry.h"

namespace engine {

class Application;
class SdlTextBackend;

class SdlBackend {
 public:
  using PathResolver = std::function<std::string(const std::string& fileName)>;

  // Pictures are drawn at contentScale pixels per design unit, so the surface is
  // design size x contentScale.
  static std::unique_ptr<SdlBackend> createHeadless(const Size& designSize, float contentScale,
                                                    PathResolver resolver, std::string* error);
  // A portrait window sized to fit the screen; `error` says why there is none.
  static std::unique_ptr<SdlBackend> createWindow(const std::string& title, const Size& designSize,
                                                  PathResolver resolver, std::string* error);
  ~SdlBackend();

  void setFontOverride(const std::string& path, int faceIndex);

  // Draws the current frame and writes it as a PNG.
  bool saveScreenshot(const std::string& path);

  // Launches the application and runs frames until the window is closed. Returns the exit
  // status.
  int runWindowLoop(Application& application);

  bool isHeadless() const { return window_ == nullptr; }
  // The headless target the frames are drawn into (nullptr for a window).
  SDL_Surface* targetSurface() const { return surface_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  SdlBackend() = default;
  bool finishSetup(PathResolver resolver, float contentScale, std::string* error);
  void updateFrameSize();
  Vec2 mouseToDesign(int x, int y) const;

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> engineRenderer_;
  SdlTextBackend* textBackend_ = nullptr;  // installed in TextBackend, which owns it
};

}  // namespace engine
