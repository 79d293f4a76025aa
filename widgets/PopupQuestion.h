#pragma once
// The version-up question asked with the game's own pop-up, for a platform where nothing may
// block (the browser): an AlertNode over the running scene, answered when the player presses
// a button.

#include "native/DesktopActions.h"

// Shows the request's message with its open button (when it has one) and its close button
// on top of the running scene (the scene a fade leads to while one runs), above everything
// the scene holds, with the keys and touches while it is up; the close button has the focus
// and Escape, as in every pop-up. The title is not shown: the game's pop-ups have none.
//
// Answers once: true for the open button, false for the close button. With no scene to show
// it on, or when it cannot be built, the answer is false at once. A pop-up whose scene is
// replaced before the player chose answers false in the next frame, when the next scene runs
// (not while the scenes are being changed: an answer that asked again would land on the scene
// that is leaving), and is taken down; when the director is reset (quitting) that answer is
// dropped with the other waiting tasks.
// The pop-up holds the answer, so a call-back can never reach a pop-up that is gone.
void askWithPopup(const AlertRequest& request, AlertAnswer answer);
