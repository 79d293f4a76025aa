#pragma once
// The game's voice for a launch: the machine's text-to-speech for a window (connected at the
// first utterance), none for a headless run, whose trace still tells every utterance; then
// self-voicing's keys and listeners.

void setUpSpeech(bool headless);
// Before the sound goes: nothing speaks or ducks any more.
void takeDownSpeech();
