#pragma once
// Chooses the host behind CommonNative on the desktop.

class GameApp;

void installHost(GameApp& app, bool headless);
