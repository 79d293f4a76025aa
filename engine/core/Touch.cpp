/*
 * Makes an auto-released touch listener with no handlers set yet.
 */
#include "engine/core/Touch.h"

namespace engine {

TouchListener* TouchListener::create() {
  return makeAutoreleased<TouchListener>();
}

}  // namespace engine
