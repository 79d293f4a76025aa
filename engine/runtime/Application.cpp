/*
 * A new application becomes the current one and remembers its predecessor, which returns if the
 * application is destroyed while still current.
 */
#include "engine/runtime/Application.h"

namespace engine {
namespace {

Application*& current() {
  static Application* application = nullptr;
  return application;
}

}  // namespace

Application::Application() : previous_(current()) {
  current() = this;
}

Application::~Application() {
  if (current() == this) current() = previous_;
}

Application* Application::getInstance() {
  return current();
}

}  // namespace engine
