/*
 * Gives the Speech singleton its backend, then installs self-voicing in both modes, and at the end
 * destroys the singleton, so set-up has to come first.
 */
#include "launch/SpeechSetup.h"

#include "app/SelfVoicing.h"
#include "engine/platform/speech/Speech.h"
#include "engine/platform/speech/SystemSpeech.h"
#include "engine/runtime/Director.h"

using namespace engine;

void setUpSpeech(bool headless) {
  Speech* speech = Speech::getInstance();
  if (headless) {
    speech->setBackend(nullptr, nullptr);
  } else {
    speech->setBackend(createSystemSpeech(), &Director::getInstance()->getTaskQueue());
  }
  self_voicing::install();
}

void takeDownSpeech() {
  Speech::destroyInstance();
}
