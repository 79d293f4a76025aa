#include "engine/backend/sdl/SdlWindowLoop.h"
#include "engine/platform/audio/SdlMixerDevice.h"
#include "launch/Launcher.h"
#include "launch/WindowPlatform.h"

void prepareWindowPlatform() {}

void prepareWindowSound(engine::SdlWindowOptions& window,
                        std::unique_ptr<engine::AudioDevice>& sound) {
  // The sound output opens on a thread of its own while the window is made.
  window.whileWindowOpens = [&sound] {
    sound = std::make_unique<engine::SdlMixerDevice>(engine::SdlMixerDevice::Opening::InBackground);
  };
}

int runWindowGame(std::unique_ptr<WindowGame> game) {
  return game->loop().run();
}
