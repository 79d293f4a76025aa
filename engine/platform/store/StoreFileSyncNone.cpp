/*
 * Gives callers an empty save hook, so they need no platform check.
 */
#include "engine/platform/store/StoreFileSync.h"

namespace engine {

void storeFileSaved() {}

}  // namespace engine
