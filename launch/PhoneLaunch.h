#pragma once
// The game started by its Java host (the phone's activity through SDL, or GameLibrary.run):
// the same command line as the desktop's executable, talking to the host class the library
// installed when it was loaded instead of a desktop host.

#include <string>
#include <vector>

// The exit status, as the executable's would be.
int runPhoneCommandLine(const std::vector<std::string>& args);
