#include "app/HostSetup.h"

#include "app/GameApp.h"

// The desktop host arrives with the native bridge; until then the calls reach no host.
void installHost(GameApp&, bool) {}
