#include "engine/backend/sdl/SdlBrowserFrames.h"
#include "engine/backend/sdl/SdlWindowLoop.h"
#include "engine/base/PageTraceSink.h"
#include "engine/platform/audio/DeferredAudioDevice.h"
#include "engine/platform/audio/SdlMixerDevice.h"
#include "launch/Launcher.h"
#include "launch/WindowPlatform.h"

void prepareWindowSound(engine::SdlWindowOptions& window,
                        std::unique_ptr<engine::AudioDevice>& sound) {
  // A browser allows sound only from the player's first tap or key, and opening it at start
  // would delay the first screen for nothing: the output opens then. The page has no threads
  // to open it on, and needs none.
  window.whileWindowOpens = [&sound] {
    auto deferred = std::make_unique<engine::DeferredAudioDevice>([] {
      return std::make_unique<engine::SdlMixerDevice>(engine::SdlMixerDevice::Opening::Now);
    });
    deferred->openOnFirstInput();
    sound = std::move(deferred);
  };
}

void prepareWindowPlatform() {
  // A page that listens hears the trace from the very first scene. The sink holds nothing,
  // so one for the whole page does no harm.
  static engine::PageTraceSink pageTrace;
  if (engine::PageTraceSink::pageListens()) engine::Trace::setSink(&pageTrace);
}

int runWindowGame(std::unique_ptr<WindowGame> game) {
  engine::SdlWindowLoop& loop = game->loop();
  // A page is rarely closed from inside, but when its window is, the game is taken down as on
  // the desktop.
  std::shared_ptr<WindowGame> kept(std::move(game));
  engine::SdlBrowserFrames::start(loop, [kept]() mutable { kept.reset(); });
  return 0;
}
