#include "engine/platform/jni/ProcessJavaVm.h"

#include <atomic>

namespace engine {
namespace {

// Set once on the loading thread, read from any thread the game calls Java on.
std::atomic<JavaVM*>& slot() {
  static std::atomic<JavaVM*> vm{nullptr};
  return vm;
}

}  // namespace

void setProcessJavaVm(JavaVM* vm) {
  slot().store(vm);
}

JavaVM* processJavaVm() {
  return slot().load();
}

}  // namespace engine
