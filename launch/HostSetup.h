#pragma once
// Chooses the host behind CommonNative on the desktop: the desktop host, or with the setting
// host = "phone" a recording host that offers every service of the phone.

class GameApp;

void installHost(GameApp& app, bool headless);
