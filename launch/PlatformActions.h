#pragma once
// What the game does to the world on the platform it was built for: how a link opens and how
// the version-up question is asked. One file per platform, chosen by CMake:
// PlatformActionsDesktop.cpp (the browser through the desktop, SDL's message box) and
// PlatformActionsWeb.cpp (a new tab, the game's own pop-up).

#include "native/DesktopActions.h"

DesktopActions platformActions();
