/*
 * Joins the stored self-voicing setting to the engine's speech, keyboard focus and music volume.
 * The setting is read from GameApp on each use and not cached here, so a change counts from the
 * next text on.
 */
#include "app/SelfVoicing.h"

#include "app/GameApp.h"
#include "engine/core/FocusGroup.h"
#include "engine/platform/audio/AudioEngine.h"
#include "engine/platform/speech/Speech.h"
#include "engine/runtime/Director.h"

using namespace engine;

namespace self_voicing {

void install() {
  Director* director = Director::getInstance();
  director->bindGlobalKey(Key::V, [] { toggle(); });
  // A target may have no spokenName function or give an empty name; both are passed over before
  // stop, so the current speech is not cut off for nothing.
  director->setFocusListener([](const FocusTarget& target, bool walked) {
    if (!isOn() || !target.spokenName) return;
    const std::string name = target.spokenName();
    if (name.empty()) return;
    // A player walking the focus wants to hear where it is now, not the rest of the page.
    if (walked) stop();
    say(name);
  });
  // Follows the voice itself and not the setting, so the words that toggle speaks lower the music
  // too, and silence brings it back to 1.
  Speech::getInstance()->setActivityListener([](bool speaking) {
    AudioEngine::getInstance()->setMusicDuck(speaking ? kDuckedMusic : 1.0f);
  });
}

bool isOn() {
  GameApp* app = GameApp::getInstance();
  return app && app->getComfort(Comfort::SelfVoicing);
}

void say(const std::string& text) {
  if (isOn()) Speech::getInstance()->say(text);
}

// Works whatever the setting, so speech begun before it was turned off can still be ended.
void stop() {
  Speech::getInstance()->stop();
}

void toggle() {
  GameApp* app = GameApp::getInstance();
  if (!app) return;
  const bool on = !app->getComfort(Comfort::SelfVoicing);
  app->setComfort(Comfort::SelfVoicing, on);
  Speech* speech = Speech::getInstance();
  speech->stop();
  // Goes to the engine directly: the setting has already changed, and say() above would drop the
  // "off" words.
  speech->say(on ? kOnWords : kOffWords);
}

}  // namespace self_voicing
