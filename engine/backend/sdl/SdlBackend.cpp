#include "engine/backend/sdl/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/backend/sdl/SdlImageLoader.h"
#include "engine/backend/sdl/SdlTextBackend.h"
#include "engine/backend/sdl/SdlWindowLoop.h"
#include "engine/backend/sdl/gpu/GpuDrawing.h"
#include "engine/base/Log.h"
#include "engine/core/Display.h"
#include "engine/core/TextureCache.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace {

constexpr const char* kTag = "SdlBackend";

void fail(std::string* error, const std::string& why) {
  if (error) *error = why;
}

// Before anything runs alongside: SDL's hints are not guarded against a thread reading them.
void setRenderHints() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

// Without a display SDL 2.26 falls back to its offscreen driver, where a window is a game
// nobody sees that never ends. Such a driver counts only when SDL_VIDEODRIVER asks for it.
bool drawsNowhere(const char* driver) {
  if (!driver) return true;
  const std::string name(driver);
  if (name != "offscreen" && name != "dummy") return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !asked || std::string(asked).find(name) == std::string::npos;
}

// Starts SDL's video for a window; false, with the reason, where there is no display.
bool startVideo(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    fail(error, std::string("no display to open a window on (") + SDL_GetError() + ")");
    return false;
  }
  if (drawsNowhere(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    fail(error, "no display to open a window on");
    return false;
  }
  return true;
}

// Settles Automatic once video has started (the display is known then) and before anything
// runs alongside (the software choice sets a hint).
bool drawsInSoftware(WindowRenderer asked) {
  bool software = asked == WindowRenderer::Software;
  if (asked == WindowRenderer::Automatic) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::optional<bool> gpu =
        driver && std::string(driver) == "x11" ? displayOffersGpuDrawing() : std::nullopt;
    software = gpu.has_value() && !*gpu;
    if (software)
      ENGINE_LOGI(kTag, "the display has no GPU drawing: SDL's software renderer draws the window");
  }
  // Without this SDL would put the software renderer's pixels on screen through GL after all.
  if (software) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  return software;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::createHeadless(const Size& designSize, float contentScale,
                                                       PathResolver resolver, std::string* error) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  const int width = static_cast<int>(std::lround(designSize.width * contentScale));
  const int height = static_cast<int>(std::lround(designSize.height * contentScale));
  backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!backend->surface_) {
    fail(error, std::string("cannot make an offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  backend->renderer_ = SDL_CreateSoftwareRenderer(backend->surface_);
  if (!backend->renderer_) {
    fail(error, std::string("cannot make a software renderer: ") + SDL_GetError());
    return nullptr;
  }
  if (!backend->finishSetup(std::move(resolver), contentScale, error)) return nullptr;
  return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::createWindow(const std::string& title,
                                                     const Size& designSize, PathResolver resolver,
                                                     std::string* error,
                                                     const SdlWindowOptions& options) {
  // SDL 2.26 reads the class from the environment only (no hint), once, when the video
  // subsystem starts; Wayland's app id falls back to the same variable.
  if (!options.windowClass.empty())
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
  setRenderHints();
  if (!startVideo(error)) return nullptr;
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->videoStarted_ = true;
  const bool software = drawsInSoftware(options.renderer);
  if (options.whileWindowOpens) options.whileWindowOpens();
  // The fonts' configuration loads while the window and its renderer are made.
  auto fonts = std::make_unique<FontResolver>();
  // As large as fits the screen's usable area, keeping the portrait shape.
  SDL_Rect usable{0, 0, 1280, 720};
  SDL_GetDisplayUsableBounds(0, &usable);
  const float scale = std::max(
      0.5f, std::min(usable.w * 0.92f / designSize.width, usable.h * 0.92f / designSize.height));
  const int width = static_cast<int>(designSize.width * scale);
  const int height = static_cast<int>(designSize.height * scale);
  // The size above stays the window's size for when fullscreen is left.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  backend->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      width, height, flags);
  if (!backend->window_) {
    fail(error, std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  backend->renderer_ = SDL_CreateRenderer(
      backend->window_, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  if (!backend->renderer_) backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, 0);
  if (!backend->renderer_) {
    fail(error, std::string("cannot draw in the window: ") + SDL_GetError());
    return nullptr;
  }
  if (!backend->finishSetup(std::move(resolver), 2.0f, error, std::move(fonts))) return nullptr;
  return backend;
}

bool SdlBackend::hasDisplay() {
  if (!startVideo(nullptr)) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return true;
}

bool SdlBackend::finishSetup(PathResolver resolver, float contentScale, std::string* error,
                             std::unique_ptr<FontResolver> fonts) {
  setRenderHints();
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    fail(error, std::string("SDL_image cannot read PNG: ") + IMG_GetError());
    return false;
  }
  resolver_ = resolver;
  Director* director = Director::getInstance();
  engineRenderer_ = std::make_unique<SdlRenderer>(renderer_, director->getView());
  director->setRenderer(engineRenderer_.get());
  updateFrameSize();
  TextureCache::instance().setLoader(
      std::make_unique<SdlImageLoader>(renderer_, std::move(resolver)));
  auto text = std::make_unique<SdlTextBackend>(renderer_, contentScale, std::move(fonts));
  textBackend_ = text.get();
  TextBackend::install(std::move(text));
  return true;
}

SdlBackend::~SdlBackend() {
  // Every texture belongs to this backend's renderer: the scene and the caches go first,
  // whatever renderer the director was given meanwhile (a headless run counts frames).
  Director* director = Director::getInstance();
  director->reset();
  TextureCache::instance().setLoader(nullptr);
  TextBackend::install(nullptr);
  engineRenderer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::setFontOverride(const std::string& path, int faceIndex) {
  if (textBackend_) textBackend_->setFontOverride(path, faceIndex);
}

void SdlBackend::updateFrameSize() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  Director::getInstance()->getView().setFrameSize(static_cast<float>(width),
                                                  static_cast<float>(height));
  redrawWhole();
}

void SdlBackend::redrawWhole() {
  if (engineRenderer_) engineRenderer_->forgetLastFrame();
  Display::requestRedraw();
}

bool SdlBackend::setWindowIcon(const std::string& fileName) {
  if (!window_) return false;
  const std::string path = resolver_ ? resolver_(fileName) : fileName;
  if (path.empty()) {
    ENGINE_LOGW(kTag, "no window icon: %s is not in the package", fileName.c_str());
    return false;
  }
  SDL_Surface* icon = IMG_Load(path.c_str());
  if (!icon) {
    ENGINE_LOGW(kTag, "no window icon: cannot decode %s: %s", path.c_str(), IMG_GetError());
    return false;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  return true;
}

void SdlBackend::setFullscreen(bool on) {
  if (!window_ || on == isFullscreen()) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    ENGINE_LOGW(kTag, "cannot %s fullscreen: %s", on ? "enter" : "leave", SDL_GetError());
  }
  // The new size is known at once; its window event follows later, and until then the
  // picture would be drawn for the old one.
  updateFrameSize();
}

bool SdlBackend::isFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                        SDL_WINDOW_FULLSCREEN_DESKTOP;
}

Vec2 SdlBackend::windowPointToDesign(int x, int y) const {
  // Mouse positions come in window points; the renderer draws in pixels (HiDPI).
  int windowW = 1, windowH = 1, pixelW = 1, pixelH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GetRendererOutputSize(renderer_, &pixelW, &pixelH);
  const Vec2 pixel(static_cast<float>(x) * pixelW / std::max(1, windowW),
                   static_cast<float>(y) * pixelH / std::max(1, windowH));
  return Director::getInstance()->getView().windowPointToDesign(pixel);
}

bool SdlBackend::saveScreenshot(const std::string& path) {
  // Drawn with this backend's renderer even while the director only counts frames.
  Director* director = Director::getInstance();
  Renderer* previous = director->getRenderer();
  director->setRenderer(engineRenderer_.get());
  director->drawScene();
  director->setRenderer(previous);
  SDL_Surface* shot = surface_;
  SDL_Surface* readBack = nullptr;
  if (!shot) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    readBack = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!readBack || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                          readBack->pixels, readBack->pitch) != 0) {
      ENGINE_LOGW(kTag, "cannot read the window back: %s", SDL_GetError());
      if (readBack) SDL_FreeSurface(readBack);
      return false;
    }
    shot = readBack;
  }
  const bool saved = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!saved) ENGINE_LOGW(kTag, "cannot write %s: %s", path.c_str(), IMG_GetError());
  if (readBack) SDL_FreeSurface(readBack);
  return saved;
}

int SdlBackend::runWindowLoop(Application& application) {
  if (!application.applicationDidFinishLaunching()) return 1;
  return SdlWindowLoop(*this, application).run();
}

}  // namespace engine
