#pragma once
// Puts the engine on SDL: a renderer (a window's, or a software one on a surface for
// headless runs and screenshots), picture loading, real-font labels, and for the window its
// title, icon and fullscreen state; the window's frames run in SdlWindowLoop.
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
class FontResolver;
class SdlTextBackend;

// What the window draws with. Automatic takes the GPU where the display offers one and SDL's
// own software renderer where GL could only run on a software rasteriser (see GpuDrawing.h).
enum class WindowRenderer { Automatic, Gpu, Software };

struct SdlWindowOptions {
  // The window class the desktop groups the window by (X11's WM_CLASS, Wayland's app id);
  // "" leaves SDL's choice, the executable's name. SDL_VIDEO_X11_WMCLASS in the
  // environment still wins.
  std::string windowClass;
  // Desktop fullscreen from the start: the screen's size, the picture letter-boxed.
  bool fullscreen = false;
  // Called once SDL's video has started, before the window and its renderer are made (the
  // longest step of a start on a software GL driver): work started here runs alongside.
  // SDL's hints and the environment are settled by then.
  std::function<void()> whileWindowOpens;
  WindowRenderer renderer = WindowRenderer::Automatic;
};

class SdlBackend {
 public:
  using PathResolver = std::function<std::string(const std::string& fileName)>;

  // Pictures are drawn at contentScale pixels per design unit, so the surface is
  // design size x contentScale.
  static std::unique_ptr<SdlBackend> createHeadless(const Size& designSize, float contentScale,
                                                    PathResolver resolver, std::string* error);
  // Whether a window can be opened here, on a display that someone sees.
  static bool hasDisplay();
  // A portrait window sized to fit the screen; `error` says why there is none.
  static std::unique_ptr<SdlBackend> createWindow(const std::string& title, const Size& designSize,
                                                  PathResolver resolver, std::string* error,
                                                  const SdlWindowOptions& options = {});
  ~SdlBackend();

  void setFontOverride(const std::string& path, int faceIndex);

  // Draws the current frame and writes it as a PNG.
  bool saveScreenshot(const std::string& path);

  // Launches the application and runs frames until the window is closed. Returns the exit
  // status.
  int runWindowLoop(Application& application);

  // The window's icon from a picture of the package. A missing or unreadable picture leaves
  // the system's icon, with one warning, and returns false.
  bool setWindowIcon(const std::string& fileName);
  // Desktop fullscreen (the screen's size, letter-boxed) or back to a window.
  void setFullscreen(bool on);
  bool isFullscreen() const;
  // The view follows the renderer's size in pixels (after a resize or a fullscreen switch).
  void updateFrameSize();
  // The next frame draws the whole window: its pixels may be gone (exposed, shown again).
  void redrawWhole();
  // A mouse position (window points) in design units.
  Vec2 windowPointToDesign(int x, int y) const;

  bool isHeadless() const { return window_ == nullptr; }
  SDL_Window* sdlWindow() const { return window_; }
  // The headless target the frames are drawn into (nullptr for a window).
  SDL_Surface* targetSurface() const { return surface_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  SdlBackend() = default;
  bool finishSetup(PathResolver resolver, float contentScale, std::string* error,
                   std::unique_ptr<FontResolver> fonts = nullptr);

  PathResolver resolver_;
  bool videoStarted_ = false;  // this backend's share of SDL's video subsystem
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> engineRenderer_;
  SdlTextBackend* textBackend_ = nullptr;  // installed in TextBackend, which owns it
};

}  // namespace engine
