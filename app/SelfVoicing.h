#pragma once
// Self-voicing: with the player's setting on (GameApp's Comfort::SelfVoicing), the game reads
// aloud what it shows (pages and their options, pop-ups, the prologue, the ending) and the
// control the keyboard focus comes to, so that it can be played by ear and keys alone. The
// V key turns it on and off on every screen. While the voice speaks the music makes way for
// it (to 30 %; the sound switch still rules: off stays off).
//
// The voice itself is the engine's speech (engine/platform/speech), set up by the launch.

#include <string>

namespace self_voicing {

// Share of its volume the music keeps under the voice.
constexpr float kDuckedMusic = 0.3f;
// What V says, once the setting has changed.
constexpr const char* kOnWords = "朗读开";
constexpr const char* kOffWords = "朗读关";

// The V key, the focus listener and the ducking, once per launch (after the director has been
// reset, which forgets them).
void install();

bool isOn();
// Says `text` after what is being said, when self-voicing is on.
void say(const std::string& text);
// Cuts off what is being said (a new page, a new screen).
void stop();
// V: turns the setting over, stores it, and says which it now is (the voice says "off" too).
void toggle();

}  // namespace self_voicing
