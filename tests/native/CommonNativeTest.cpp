// The bridge against the recording host: which method each operation calls, with which
// signature and arguments, what it returns, and what it does when the host has no method.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "native/CommonNative.h"
#include "native/Host.h"
#include "native/RecordingHost.h"
#include "tests/native/BridgeOperations.h"

namespace nativetest {
namespace {

// Gives each test a fresh RecordingHost behind the static bridge and a fresh trace sink. A test
// drives CommonNative, then reads what arrived from the host's own record or from the trace
// events. Both are installed process-wide, so TearDown has to take them out again before the
// fixture's members are destroyed.
class NativeBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<RecordingHost>();
    // The raw pointer has to be taken before the move, because the bridge owns the host
    // afterwards. It stays valid only while this host is the installed one, so a test must not use
    // it after calling setHost again.
    host = owned.get();
    CommonNative::setHost(std::move(owned));
    engine::Trace::setSink(&trace);
  }
  void TearDown() override {
    // The sink is a member of this fixture, so the trace must let go of it here or a later event
    // would be written to a destroyed object.
    engine::Trace::setSink(nullptr);
    CommonNative::setHost(nullptr);
  }

  RecordingHost* host = nullptr;
  engine::RecordingTraceSink trace;
};

// Runs each TEST_P body below once per row of the shared table, with a new host and trace for each
// row.
class NativeBridgeOperationTest : public NativeBridgeTest,
                                  public ::testing::WithParamInterface<BridgeOperation> {};

TEST_P(NativeBridgeOperationTest, CallsItsHostMethodOnceWithItsArguments) {
  const BridgeOperation& operation = GetParam();
  operation.call();

  // This has to be an ASSERT: the next line takes element 0, which does not exist when nothing was
  // recorded.
  ASSERT_EQ(host->calls().size(), 1u);
  const RecordingHost::Call& call = host->calls()[0];
  EXPECT_EQ(call.method, operation.method);
  EXPECT_EQ(call.signature, operation.signature);
  EXPECT_EQ(call.args, operation.args) << describe(call.args);
}

TEST_P(NativeBridgeOperationTest, ReportsTheCallToTheTrace) {
  const BridgeOperation& operation = GetParam();
  operation.call();

  const auto events = trace.ofKind("host");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].fields["method"].asString(), operation.method);
  EXPECT_EQ(events[0].fields["signature"].asString(), operation.signature);
  // Rebuilds the row's arguments as an engine value array, so that types are compared as well as
  // contents: an int 1 must be traced as a number, not as the text "1". std::get would throw on an
  // argument that is neither int nor string.
  engine::ValueArray expected;
  for (const HostArg& arg : operation.args) {
    if (const auto* number = std::get_if<int>(&arg)) {
      expected.emplace_back(*number);
    } else {
      expected.emplace_back(std::get<std::string>(arg));
    }
  }
  EXPECT_EQ(events[0].fields["args"], engine::Value(expected));
}

TEST_P(NativeBridgeOperationTest, AFailedLookUpCallsNothingAndReportsNothing) {
  const BridgeOperation& operation = GetParam();
  // From here the host finds no method. The look-up is still recorded, but the call and its trace
  // event come only after a look-up that succeeded, so both must stay absent.
  host->setAllMissing(true);
  operation.call();

  ASSERT_EQ(host->lookUps().size(), 1u);
  // A recorded look-up is the name, one space and the signature, such as "trackView
  // (Ljava/lang/String;)V".
  EXPECT_EQ(host->lookUps()[0], operation.method + " " + operation.signature);
  EXPECT_TRUE(host->calls().empty());
  EXPECT_TRUE(trace.ofKind("host").empty());
}

INSTANTIATE_TEST_SUITE_P(AllOperations, NativeBridgeOperationTest,
                         ::testing::ValuesIn(bridgeOperations()),
                         [](const ::testing::TestParamInfo<BridgeOperation>& info) {
                           // gtest needs these names to be unique and made of letters, digits and
                           // underscores, so the table's operation field has to keep to that.
                           return info.param.operation;
                         });

TEST_F(NativeBridgeTest, OperationsWithoutAHostMethodNeverReachTheHost) {
  callOperationsWithoutHost();
  EXPECT_TRUE(host->lookUps().empty());
  EXPECT_TRUE(trace.ofKind("host").empty());
  EXPECT_EQ(CommonNative::getCachePath(), "");
  // With an answer waiting, the empty result of the five-argument saveImage shows that this
  // overload does not ask the host, rather than that the host had nothing to say.
  host->setAnswer("saveImage", std::string("/saved.png"));
  EXPECT_EQ(CommonNative::saveImage("a.png", 1.0f, 2.0f, 3.0f, 4.0f), "");
}

TEST_F(NativeBridgeTest, ReturningOperationsHandBackTheHostsAnswer) {
  host->setAnswer("isPackageExists", true);
  // The number 7 is not the length of "abc", so it can only have come from the host; a length
  // worked out in the bridge would give 3.
  host->setAnswer("getStringSize", 7);
  host->setAnswer("saveImage", std::string("/storage/保存.png"));
  host->setAnswer("getSubstring", std::string("中文"));

  EXPECT_TRUE(CommonNative::isPackageExists("jp.example"));
  EXPECT_EQ(CommonNative::getStringSize("abc"), 7);
  EXPECT_EQ(CommonNative::saveImage("a.png"), "/storage/保存.png");
  EXPECT_EQ(CommonNative::getSubstring("中文abc", 2), "中文");
}

// The answers are set first and the methods made missing afterwards, so each default below comes
// from the failed look-up and not from a host without an answer.
TEST_F(NativeBridgeTest, ReturningOperationsGiveTheirDefaultsWhenTheLookUpFails) {
  host->setAnswer("isPackageExists", true);
  host->setAnswer("getStringSize", 7);
  host->setAnswer("saveImage", std::string("/saved.png"));
  host->setAnswer("getSubstring", std::string("x"));
  host->setAllMissing(true);

  EXPECT_FALSE(CommonNative::isPackageExists("jp.example"));
  EXPECT_EQ(CommonNative::getStringSize("abc"), 0);
  EXPECT_EQ(CommonNative::saveImage("a.png"), "");
  EXPECT_EQ(CommonNative::getSubstring("abc", 2), "");
}

// A failed look-up must not be remembered for the host as a whole: trackView is dropped, and
// trackMbgad right after it still arrives as the one recorded call.
TEST_F(NativeBridgeTest, OneMissingMethodLeavesTheOthersWorking) {
  host->setMissing("trackView");
  CommonNative::trackView("title");
  CommonNative::trackMbgad("imp", "scene", "title");
  ASSERT_EQ(host->calls().size(), 1u);
  EXPECT_EQ(host->calls()[0].method, "trackMbgad");
}

TEST_F(NativeBridgeTest, AnAnswerOfTheWrongTypeReadsAsTheDefault) {
  host->setAnswer("isPackageExists", std::string("yes"));
  // A bool could silently convert to the int 1. The expected 0 shows that the bridge checks the
  // type held by the answer instead of converting it.
  host->setAnswer("getStringSize", true);
  host->setAnswer("getSubstring", 3);
  EXPECT_FALSE(CommonNative::isPackageExists("jp.example"));
  EXPECT_EQ(CommonNative::getStringSize("abc"), 0);
  EXPECT_EQ(CommonNative::getSubstring("abc", 1), "");
}

// One float given to sendRanking and the int that the host must receive for it.
struct ScoreCase {
  float score;
  int sent;
};

void PrintTo(const ScoreCase& c, std::ostream* out) {
  *out << c.score << " -> " << c.sent;
}

class NativeSendRankingTest : public NativeBridgeTest,
                              public ::testing::WithParamInterface<ScoreCase> {};

// Java's float to int conversion drops the fraction, clamps to the int range and turns NaN into 0.
// A plain C++ cast is undefined for values out of range and for NaN, so the bridge has to deal
// with those before it casts.
TEST_P(NativeSendRankingTest, SendsTheScoreNarrowedTheWayJavaDoes) {
  CommonNative::sendRanking("board", GetParam().score);
  ASSERT_EQ(host->calls().size(), 1u);
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(host->calls()[0].args, (HostArgs{std::string("board"), GetParam().sent}));
}

// Both signs of 12.99 and the -0.5 tell cutting toward zero from rounding or flooring: floor would
// give -13 and -1. 16777216 is 2 to the 24th, which a float holds exactly, and 3.0e9 lies above
// the int maximum of 2147483647, so it must be clamped.
INSTANTIATE_TEST_SUITE_P(Scores, NativeSendRankingTest,
                         ::testing::Values(ScoreCase{0.0f, 0}, ScoreCase{12.99f, 12},
                                           ScoreCase{-12.99f, -12}, ScoreCase{-0.5f, 0},
                                           ScoreCase{16777216.0f, 16777216},
                                           ScoreCase{3.0e9f, std::numeric_limits<int>::max()},
                                           ScoreCase{-3.0e9f, std::numeric_limits<int>::min()},
                                           ScoreCase{std::numeric_limits<float>::infinity(),
                                                     std::numeric_limits<int>::max()},
                                           ScoreCase{-std::numeric_limits<float>::infinity(),
                                                     std::numeric_limits<int>::min()},
                                           ScoreCase{std::nanf(""), 0}));

TEST(NativeBridgeWithoutHost, EveryOperationReturnsItsDefaultAndTheLogSaysSoOnce) {
  CommonNative::setHost(nullptr);
  const engine::LogLevel previous = engine::logLevel();
  // Debug lets the expected info line through whatever level was set before. The old level is put
  // back before the assertions, so a failing ASSERT cannot leave it changed for later tests.
  engine::setLogLevel(engine::LogLevel::Debug);
  ::testing::internal::CaptureStderr();
  for (const BridgeOperation& operation : bridgeOperations())
    operation.call();
  EXPECT_FALSE(CommonNative::isPackageExists("jp.example"));
  EXPECT_EQ(CommonNative::getStringSize("abc"), 0);
  EXPECT_EQ(CommonNative::saveImage("a.png"), "");
  EXPECT_EQ(CommonNative::getSubstring("abc", 2), "");
  const std::string log = ::testing::internal::GetCapturedStderr();
  engine::setLogLevel(previous);

  const std::string line = "I/CommonNative: no host installed";
  const auto first = log.find(line);
  ASSERT_NE(first, std::string::npos) << log;
  // Searching again from one past the first match finds a second copy of the line, if many calls
  // without a host had logged it more than once.
  EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
}

TEST_F(NativeBridgeTest, HostFeaturesAreTheInstalledHostsAndAskingIsNoHostCall) {
  EXPECT_EQ(CommonNative::hostFeatures(), HostFeatures::all());
  // With a single flag set, this value equals neither all() nor none(), so a fixed answer from the
  // bridge could not pass.
  const HostFeatures onlyTheWall = {true, false, false, false};
  host->setFeatures(onlyTheWall);
  EXPECT_EQ(CommonNative::hostFeatures(), onlyTheWall);
  EXPECT_TRUE(host->lookUps().empty());
  EXPECT_TRUE(trace.events.empty());
}

TEST(RecordingHostTest, KeepsOnlyItsLatestCallsSoALongRunStaysTheSameSize) {
  // The host is told to keep 3 calls. The checks allow up to 5, so it may trim in batches, as long
  // as the latest 3 survive: after calls 0 to 999 the last one is "999" and the third from the end
  // "997".
  RecordingHost host(3);
  for (int i = 0; i < 1000; ++i) {
    host.lookUpHostMethod("trackView", "(Ljava/lang/String;)V")->call({std::to_string(i)});
    ASSERT_LT(host.calls().size(), 6u);
    ASSERT_LT(host.lookUps().size(), 6u);
  }
  ASSERT_GE(host.calls().size(), 3u);
  EXPECT_EQ(std::get<std::string>(host.calls().back().args[0]), "999") << "the latest stays";
  EXPECT_EQ(std::get<std::string>(host.calls()[host.calls().size() - 3].args[0]), "997");
}

TEST(NativeBridgeWithoutHost, OffersNothing) {
  CommonNative::setHost(nullptr);
  EXPECT_EQ(CommonNative::hostFeatures(), HostFeatures::none());
}

}  // namespace
}  // namespace nativetest
