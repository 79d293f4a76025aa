#pragma once
// Where the player's files live when --data-dir says nothing: the platform's place for an
// application's own data, one file per platform chosen by CMake (DataFolderXdg.cpp on Linux
// and in the browser, DataFolderWindows.cpp). UTF-8, as every file name in the game.

#include <string>

// $XDG_DATA_HOME/pathfork, else $HOME/.local/share/pathfork (Linux); %APPDATA%\pathfork
// (Windows); "pathfork-data" in the working folder where the platform names no place.
std::string defaultDataFolder();
