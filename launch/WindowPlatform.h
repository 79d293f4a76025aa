#pragma once
// What the window game does differently where it runs: how its sound output opens and who
// turns its frames. One file a platform, chosen by the build: the desktop's loop blocks until
// the window closes; a browser page returns at once and lets its animation frames turn them.

#include <memory>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/audio/AudioDevice.h"

class WindowGame;

// Before anything of the game is made: whatever the platform sets up first.
void prepareWindowPlatform();

// Arranges the sound output for a window about to open: `sound` holds the device by the time
// the window is made (see SdlWindowOptions::whileWindowOpens).
void prepareWindowSound(engine::SdlWindowOptions& window,
                        std::unique_ptr<engine::AudioDevice>& sound);

// Runs the game's frames until its window closes and takes the game down then. Returns the
// exit status, or 0 at once where the platform keeps running the frames after main returns.
int runWindowGame(std::unique_ptr<WindowGame> game);
