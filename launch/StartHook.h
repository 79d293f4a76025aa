#pragma once
// Where the platform enters the game: the phone's native library load, or main() on the
// desktop. Creates the one GameApp, which lives until the process ends.

class GameApp;

GameApp* pathforkNativeStart();
