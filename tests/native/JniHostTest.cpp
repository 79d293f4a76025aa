// The JNI host against a real JVM running the Java host class of tests/native/java: what
// arrives in Java, what comes back, and what happens when the class, a method or the thread's
// attachment is missing, when Java throws, and when Java asks for getNotification.

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "app/GameApp.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/store/UserDefault.h"
#include "launch/GameNatives.h"
#include "native/CommonNative.h"
#include "native/Host.h"
#include "native/JniHost.h"
#include "tests/native/BridgeOperations.h"
#include "tests/native/JvmTestSupport.h"

namespace nativetest {
namespace {

// Runs the bridge through a JniHost into a real JVM, where the Java class records each call until
// drainJavaCalls() takes the list. The VM outlives the single tests, so SetUp clears the record
// and TearDown checks the VM's output and the exception state that a test leaves.
class NativeJniHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(testVm(), nullptr);
    install(PATHFORK_HOST_CLASS);
    // Throws away calls that an earlier test left in Java, so a test sees only its own.
    drainJavaCalls();
    previousLevel = engine::logLevel();
    engine::setLogLevel(engine::LogLevel::Debug);
    // -Xcheck:jni reports misuse (a call with an exception pending, local references piling
    // up) on the VM's output, which is stdout, and carries on: here such a report fails the
    // test.
    ::testing::internal::CaptureStdout();
  }
  void TearDown() override {
    const std::string vmOutput = ::testing::internal::GetCapturedStdout();
    // Capturing took the text away from the console, so it is printed again here before being
    // searched.
    std::fputs(vmOutput.c_str(), stdout);
    EXPECT_EQ(vmOutput.find("WARNING in native method"), std::string::npos);
    EXPECT_EQ(vmOutput.find("JNI local refs"), std::string::npos);
    engine::setLogLevel(previousLevel);
    CommonNative::setHost(nullptr);
    // Nothing the bridge did may leave an exception pending for the next JNI call.
    EXPECT_FALSE(testEnv()->ExceptionCheck());
  }

  // Replaces the host with one bound to the given class. Tests pass another path to reach the
  // cases where the class or its methods are missing.
  static void install(const char* classPath) {
    CommonNative::setHost(std::make_unique<JniHost>(testVm(), classPath));
  }

  engine::LogLevel previousLevel = engine::LogLevel::Debug;
};

class NativeJniOperationTest : public NativeJniHostTest,
                               public ::testing::WithParamInterface<BridgeOperation> {};

TEST_P(NativeJniOperationTest, ArrivesInJavaWithItsSignatureAndArguments) {
  const BridgeOperation& operation = GetParam();
  operation.call();
  // Comparing the whole list also rules out a second or stray call, besides checking the name,
  // signature and arguments of the one expected.
  EXPECT_EQ(drainJavaCalls(), std::vector<std::string>{javaCallLine(
                                  operation.method, operation.signature, operation.args)});
}

INSTANTIATE_TEST_SUITE_P(AllOperations, NativeJniOperationTest,
                         ::testing::ValuesIn(bridgeOperations()),
                         [](const ::testing::TestParamInfo<BridgeOperation>& info) {
                           return info.param.operation;
                         });

TEST_F(NativeJniHostTest, ReturningOperationsHandBackJavasAnswers) {
  EXPECT_TRUE(CommonNative::isPackageExists("jp.example.app"));
  // The text has two characters, so 42 can only be Java's answer and not a length worked out on
  // this side.
  EXPECT_EQ(CommonNative::getStringSize("中文"), 42);
  EXPECT_EQ(CommonNative::saveImage("shot.png"), "/storage/保存🎉.png");
  EXPECT_EQ(CommonNative::getSubstring("中文abc", 2), "切り取り🎉");
  EXPECT_EQ(drainJavaCalls().size(), 4u);
}

TEST_F(NativeJniHostTest, LeavesNoReferenceToAStringBehind) {
  // Java's list of received strings is emptied first, so that strings from earlier tests do not
  // count. The table and the two calls below that return text then have to leave no reference
  // behind that keeps a string alive.
  javaForgetsWhatWasHandedOver();
  for (const BridgeOperation& operation : bridgeOperations())
    operation.call();
  CommonNative::saveImage("shot.png");
  CommonNative::getSubstring("abc", 1);
  drainJavaCalls();
  EXPECT_TRUE(javaSeesEverythingHandedOverReleased());
}

TEST_F(NativeJniHostTest, TextsReachJavaAsTheSameCharacters) {
  CommonNative::trackView("中文🎉é");
  // The emoji must arrive as the single code point 1f389. JNI's own text functions use a modified
  // UTF-8 that writes such a character as two surrogates, so ordinary UTF-8 bytes cannot simply be
  // handed to them.
  EXPECT_EQ(javaCodePointsOfLastText(), "4e2d 6587 1f389 e9");
}

// The Java class answers this file name with null. The bridge must turn that into an empty string,
// because building a std::string from a null pointer is undefined.
TEST_F(NativeJniHostTest, ANullAnswerFromJavaReadsAsEmptyText) {
  EXPECT_EQ(CommonNative::saveImage("null"), "");
}

TEST_F(NativeJniHostTest, AnExceptionInJavaStaysInJava) {
  CommonNative::loadPackage("throw");
  // The exception has to be cleared before the operation returns, since most JNI calls are not
  // allowed while one is pending. The trackView that follows shows that the bridge still works.
  EXPECT_FALSE(testEnv()->ExceptionCheck());
  CommonNative::trackView("after");
  const auto calls = drainJavaCalls();
  // The call that threw was recorded as well, so the later one is at index 1.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], javaCallLine("trackView", "(Ljava/lang/String;)V", {std::string("after")}));
}

TEST_F(NativeJniHostTest, CallsThatReachJavaAreTraced) {
  engine::RecordingTraceSink trace;
  engine::Trace::setSink(&trace);
  CommonNative::trackEvent("button", "tap", "line", 1);
  engine::Trace::setSink(nullptr);
  const auto events = trace.ofKind("host");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].fields["method"].asString(), "trackEvent");
  EXPECT_EQ(events[0].fields["args"].asArray().size(), 4u);
}

TEST_F(NativeJniHostTest, ThePhoneOffersEveryService) {
  EXPECT_EQ(CommonNative::hostFeatures(), HostFeatures::all());
}

TEST_F(NativeJniHostTest, AMissingClassOnlyLogsAndEveryOperationGivesItsDefault) {
  // The log is captured only after this line and still holds the message about the class, so the
  // class is looked up when an operation runs and not when the host is installed.
  install("org/pathfork/NoSuchHost");
  engine::RecordingTraceSink trace;
  engine::Trace::setSink(&trace);
  ::testing::internal::CaptureStderr();
  for (const BridgeOperation& operation : bridgeOperations())
    operation.call();
  // The results are kept and checked later, after the capture has ended and the local trace sink
  // has been taken out.
  const bool exists = CommonNative::isPackageExists("jp.example.app");
  const int size = CommonNative::getStringSize("abc");
  const std::string saved = CommonNative::saveImage("shot.png");
  const std::string part = CommonNative::getSubstring("abc", 1);
  const std::string log = ::testing::internal::GetCapturedStderr();
  engine::Trace::setSink(nullptr);

  EXPECT_FALSE(exists);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(saved, "");
  EXPECT_EQ(part, "");
  EXPECT_NE(log.find("D/CommonNative: Failed to find class of org/pathfork/NoSuchHost"),
            std::string::npos)
      << log;
  // Once the class is missing, the look-up must stop there: asking for a method of a class that
  // was not found would be a misuse of JNI.
  EXPECT_EQ(log.find("Failed to find static method id"), std::string::npos) << log;
  EXPECT_TRUE(drainJavaCalls().empty());
  EXPECT_TRUE(trace.ofKind("host").empty());
}

TEST_F(NativeJniHostTest, AMissingMethodOnlyLogs) {
  // This class exists in every JVM but has none of the bridge's static methods, so the class is
  // found and only the method look-up fails.
  install("java/lang/Object");
  ::testing::internal::CaptureStderr();
  CommonNative::trackView("title");
  const int size = CommonNative::getStringSize("abc");
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(size, 0);
  EXPECT_NE(log.find("D/CommonNative: Failed to find static method id of trackView"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("D/CommonNative: Failed to find static method id of getStringSize"),
            std::string::npos)
      << log;
}

TEST_F(NativeJniHostTest, AThreadThatIsNotAttachedYetGetsAttached) {
  ::testing::internal::CaptureStderr();
  // A new std::thread is unknown to the VM. Asking for its environment fails, which is logged, and
  // the host then attaches the thread; the absence of an attach message below means that this
  // second step worked.
  std::thread worker([] {
    CommonNative::trackView("from a worker");
    // The host never detaches; the test does, since this thread ends here.
    testVm()->DetachCurrentThread();
  });
  // The thread has to be finished before the log and Java's record are read.
  worker.join();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("D/CommonNative: Failed to get the environment using GetEnv()"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("AttachCurrentThread"), std::string::npos) << log;
  EXPECT_EQ(drainJavaCalls(),
            std::vector<std::string>{javaCallLine("trackView", "(Ljava/lang/String;)V",
                                                  {std::string("from a worker")})});
}

TEST_F(NativeJniHostTest, AnAttachedThreadLogsNothing) {
  ::testing::internal::CaptureStderr();
  // A hundred calls that pass and return text would also pile up local references if the bridge
  // did not free them, which TearDown would find in the VM's output.
  for (int i = 0; i < 100; ++i)
    CommonNative::getSubstring("abc", 1);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("CommonNative"), std::string::npos) << log;
}

class NativeGetNotificationTest : public NativeJniHostTest {
 protected:
  void TearDown() override {
    // The push setting goes through this shared store, so its instance is dropped and the next
    // test does not meet the one used here.
    engine::UserDefault::destroyInstance();
    NativeJniHostTest::TearDown();
  }
};

// Java may ask before the game object exists, and the answer must then be true without touching a
// null instance.
TEST_F(NativeGetNotificationTest, IsTrueBeforeThereIsAGame) {
  ASSERT_EQ(GameApp::getInstance(), nullptr);
  EXPECT_TRUE(javaAsksForNotification());
}

TEST_F(NativeGetNotificationTest, FollowsThePlayersPushSetting) {
  GameApp app;
  ::testing::internal::CaptureStderr();
  const bool fresh = javaAsksForNotification();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fresh);
  EXPECT_NE(log.find("D/main: getNotification"), std::string::npos) << log;

  // Java asks anew each time, so a changed setting shows at once, with no new registration.
  app.setPush(false);
  EXPECT_FALSE(javaAsksForNotification());
  app.setPush(true);
  EXPECT_TRUE(javaAsksForNotification());
}

TEST_F(NativeGetNotificationTest, RegistrationNeedsTheHostClass) {
  EXPECT_TRUE(registerGameNatives(testEnv(), PATHFORK_HOST_CLASS));
  // A class that cannot be found makes registration return false, and the Java exception raised by
  // the failed look-up must be cleared as well.
  EXPECT_FALSE(registerGameNatives(testEnv(), "org/pathfork/NoSuchHost"));
  EXPECT_FALSE(testEnv()->ExceptionCheck());
}

// The bridge keeps no notion of the setting itself: Java hears whatever was registered, and a
// registration that is refused leaves the one before in place.
TEST_F(NativeGetNotificationTest, AnswersWithTheSettingRegistered) {
  GameApp app;  // wants notifications (the store's default): the answers below are not its
  // The registered function says false where the game would say true, so a false answer can only
  // come from this function.
  ASSERT_TRUE(registerHostNatives(testEnv(), PATHFORK_HOST_CLASS, [] { return false; }));
  EXPECT_FALSE(javaAsksForNotification());
  // Both attempts are refused, one for having no function and one for its unknown class. The
  // second would answer true, so the false below shows that it did not replace the earlier
  // function.
  EXPECT_FALSE(registerHostNatives(testEnv(), PATHFORK_HOST_CLASS, nullptr));
  EXPECT_FALSE(registerHostNatives(testEnv(), "org/pathfork/NoSuchHost", [] { return true; }));
  EXPECT_FALSE(testEnv()->ExceptionCheck());
  EXPECT_FALSE(javaAsksForNotification());

  // A registration that succeeds replaces the one before, so Java hears the game's setting again,
  // and the function above does not stay behind for later tests.
  ASSERT_TRUE(registerGameNatives(testEnv(), PATHFORK_HOST_CLASS));
  EXPECT_TRUE(javaAsksForNotification());
}

}  // namespace
}  // namespace nativetest
