#pragma once
// The natives the phone's host class calls into the game, registered when the game's library
// is loaded (after pathforkNativeStart): the bridge (native/) makes the registration, the
// answers come from here.

#include <jni.h>

// Registers the host class's natives with the game's answers. False (and a log line) when the
// class is missing or the registration fails.
bool registerGameNatives(JNIEnv* env, const char* classPath);

// getNotification's answer, on whatever thread the host asks: the player's push setting as the
// game last read or wrote it; before the game has read its store, the store's default (on).
bool notificationsWanted();
