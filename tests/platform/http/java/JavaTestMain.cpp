// The HTTP client's tests, and the Java transport's own, over the Java bridge in a real JVM.
// The VM starts before the first case runs (not when ctest only lists the cases), with the
// bridge's class on its class path and every JNI call checked.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "engine/platform/jni/ProcessJavaVm.h"
#include "tests/support/TestJvm.h"

namespace {

class JavaVmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    JNIEnv* env = nullptr;
    // Never destroyed: a process can create only one, and the bridge's threads are daemons.
    JavaVM* vm = testsupport::startTestJvm(HTTP_BRIDGE_JAR, &env);
    ASSERT_NE(vm, nullptr) << "cannot start the JVM";
    engine::setProcessJavaVm(vm);
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);
  return RUN_ALL_TESTS();
}
