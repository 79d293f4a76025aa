#pragma once
// Sets the game up on the desktop (data folder, resources, store, sound, host, web API,
// window or headless backend), runs it, and takes it down cleanly.

#include "app/CommandLine.h"

int runPathfork(const LaunchOptions& options);
