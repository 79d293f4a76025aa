// The HTTP client's tests, and the Java transport's own, over the Java bridge in a real JVM.
// The VM starts before the first case runs (not when ctest only lists the cases), with the
// bridge's class on its class path and every JNI call checked.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "engine/platform/jni/ProcessJavaVm.h"

namespace {

class JavaVmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string classPath = std::string("-Djava.class.path=") + HTTP_BRIDGE_JAR;
    std::string checkJni = "-Xcheck:jni";
    JavaVMOption options[] = {{classPath.data(), nullptr}, {checkJni.data(), nullptr}};
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = 2;
    arguments.options = options;
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // Never destroyed: a process can create only one, and the bridge's threads are daemons.
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments), JNI_OK)
        << "cannot start the JVM";
    engine::setProcessJavaVm(vm);
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);
  return RUN_ALL_TESTS();
}
