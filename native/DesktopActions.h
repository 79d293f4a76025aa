#pragma once
// What the desktop host does to the world: open a web page, ask a question. Both are plain
// functions so that tests and headless runs can record instead of acting, and so that each
// platform brings its own: the composition root puts them together.
//
// The question is asynchronous: a message box that blocks answers before askToOpen returns,
// the game's own pop-up (the browser, where nothing may block) answers when the player
// presses a button.
//
// The platform's half lives in one file per platform, chosen by CMake: DesktopActionsLinux.cpp
// (xdg-open), DesktopActionsWindows.cpp (ShellExecuteW), both asking in SDL's message box
// (DesktopActionsMessageBox.cpp), and DesktopActionsWeb.cpp (window.open; the browser has no
// message box of ours, the composition root asks with the game's pop-up there).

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

// Told once what the player chose: true for the open button.
using AlertAnswer = std::function<void(bool open)>;

struct DesktopActions {
  // Opens a link that has already passed isWebLink().
  std::function<void(const std::string& link)> openLink;
  // Shows the alert and calls `answer` once the player has chosen, perhaps before returning.
  std::function<void(const AlertRequest& request, AlertAnswer answer)> askToOpen;

  // The desktop platforms' (not the browser's): openInBrowser and askWithMessageBox.
  static DesktopActions forDesktop();
  // Says in the log what would have happened; opens nothing and answers every alert at once
  // with its close button.
  static DesktopActions forHeadless();
};

// Every platform's: opens the link in the player's browser (a new tab where the game itself
// is a web page) without waiting; false (and a log line) when that cannot be started.
bool openInBrowser(const std::string& link);

// The desktop platforms' (not the browser's, which forbids a box that blocks): SDL's message
// box with the request's buttons, answered before it returns; a box that cannot be shown
// answers false.
void askWithMessageBox(const AlertRequest& request, const AlertAnswer& answer);
