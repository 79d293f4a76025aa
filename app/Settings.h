#pragma once
// Deployment settings: build-time defaults, overridden at run time by the command line or
// the environment. Nothing here is needed to play; there is no configuration file.

#include <string>
#include <vector>

#include "native/PublicLink.h"

#ifndef PATHFORK_DEFAULT_API_BASE_URL
#define PATHFORK_DEFAULT_API_BASE_URL "http://127.0.0.1:8787/"
#endif
#ifndef PATHFORK_HOST_CLASS
#define PATHFORK_HOST_CLASS "org/pathfork/HostActivity"
#endif

struct Settings {
  // The web API server, ending with "/".
  std::string apiBaseUrl = PATHFORK_DEFAULT_API_BASE_URL;
  // The host activity class as the virtual machine names it.
  std::string hostClassPath = PATHFORK_HOST_CLASS;
  // Where the store and the desktop host's files live.
  std::string dataDir;
  // Resource folders, earlier ones winning over later ones and over the package.
  std::vector<std::string> resourceDirs;
  // A font file to use instead of fontconfig's choice ("" = none).
  std::string fontFile;
  // The link share posts carry, as given (--share-url, PATHFORK_SHARE_URL); "" = none.
  // Read it through publicShareLink().
  std::string shareLink;
  // The host the game talks to: "desktop" or "phone" (the phone layout's tests).
  std::string host = "desktop";
  // Start in fullscreen (the window only).
  bool fullscreen = false;

  // The link handed to every share call and to the version-up alert: shareLink when anyone
  // can open it, else empty (the post carries its text alone). Never the web API's address,
  // which is often a loopback or private one.
  std::string publicShareLink() const { return publicLinkOrNothing(shareLink); }
};
