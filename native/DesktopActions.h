#pragma once
// What the desktop host does to the world: open a web page, ask a question in a message box.
// Both are plain functions so that tests and headless runs can record instead of acting.

#include <functional>
#include <string>

// The version-up alert. Without a usable link `openButton` is empty and only the close
// button is offered.
struct AlertRequest {
  std::string title;
  std::string message;
  std::string openButton;
  std::string closeButton;
  std::string link;
};

struct DesktopActions {
  // Opens a link that has already passed isWebLink().
  std::function<void(const std::string& link)> openLink;
  // Shows the alert and waits for the player; true when the open button was chosen.
  std::function<bool(const AlertRequest& request)> askToOpen;

  // The browser through xdg-open (no shell: the link is one argument) and SDL's message box.
  static DesktopActions forDesktop();
  // Says in the log what would have happened; opens nothing and answers every alert with
  // its close button.
  static DesktopActions forHeadless();
};

// Starts xdg-open with the link as its only argument and does not wait for it; false (and
// a log line) when it cannot be started.
bool openInBrowser(const std::string& link);
// SDL_ShowMessageBox with the request's buttons; false when the box cannot be shown.
bool askWithMessageBox(const AlertRequest& request);
