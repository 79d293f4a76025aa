/*
 * Turns the game's static calls into a host method name, a JNI type signature and a list of
 * arguments, and passes them to the host held in one shared slot; a few operations are stubs that
 * return at once. Operations without a result go through callForNothing, the others through
 * callFor, and both end in callHost, which checks the thread, finds the method, traces the call
 * and makes it. Nothing here compares a signature with its arguments, so the two must be kept in
 * step by hand.
 */
#include "native/CommonNative.h"

#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Trace.h"
#include "native/Host.h"

namespace {

constexpr const char* kTag = "CommonNative";

// JNI descriptors: the parameter types stand in the brackets and the result follows, so
// (Ljava/lang/String;I)V takes a text and an int and returns nothing. A changed character makes it
// name a different overload.
constexpr const char* kNothing = "()V";
constexpr const char* kOneText = "(Ljava/lang/String;)V";
constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

struct HostSlot {
  std::unique_ptr<Host> host;
  // Set by the first call that finds the slot empty, so the log gets one line rather than one for
  // each call; setHost clears it.
  bool absenceLogged = false;
};

// A function-local static is made at first use, so the slot is ready even for a call that comes
// during static initialisation.
HostSlot& slot() {
  static HostSlot hostSlot;
  return hostSlot;
}

// Copies the characters, so the argument does not depend on the caller's buffer. The null test has
// to come first, because building a std::string from a null pointer is undefined.
HostArg text(const char* value) {
  return HostArg(std::string(value ? value : ""));
}

// Keeps order and type: a text "a" and the number 5 become the array "a", 5. Whatever is not an
// int is read as a std::string, and std::get would throw for a third type, so a new kind of
// HostArg needs its own branch.
engine::Value traceArgs(const HostArgs& args) {
  engine::ValueArray values;
  for (const HostArg& arg : args) {
    if (const auto* number = std::get_if<int>(&arg)) {
      values.emplace_back(*number);
    } else {
      values.emplace_back(std::get<std::string>(arg));
    }
  }
  return engine::Value(std::move(values));
}

// nullopt when the call reached no host; the caller then returns its default.
std::optional<HostAnswer> callHost(const char* method, const char* signature,
                                   const HostArgs& args = {}) {
  ENGINE_ASSERT_MAIN_THREAD();
  HostSlot& current = slot();
  if (!current.host) {
    if (!current.absenceLogged) {
      ENGINE_LOGI(kTag, "no host installed: %s and later calls do nothing", method);
      current.absenceLogged = true;
    }
    return std::nullopt;
  }
  // Looked up anew for each call, and the method object lives only until this function returns.
  std::unique_ptr<HostMethod> found = current.host->lookUpHostMethod(method, signature);
  if (!found) return std::nullopt;
  // Traced after the lookup but before the call: a method the host lacks leaves no entry, while
  // one that fails as it runs has already left its own.
  engine::Trace::emit("host", {{"method", engine::Value(method)},
                               {"signature", engine::Value(signature)},
                               {"args", traceArgs(args)}});
  return found->call(args);
}

// Drops the answer, so the caller cannot tell a call that was made from one that found no host or
// no method.
void callForNothing(const char* method, const char* signature, const HostArgs& args = {}) {
  callHost(method, signature, args);
}

// A host that answers with another type than the signature promises gets the default.
template <typename T>
T callFor(const char* method, const char* signature, const HostArgs& args, T fallback) {
  const std::optional<HostAnswer> answer = callHost(method, signature, args);
  if (!answer) return fallback;
  // std::get_if matches the exact type and converts nothing: an int 1 in answer to isPackageExists
  // is not a bool, so the fallback false is returned.
  if (const T* value = std::get_if<T>(&*answer)) return *value;
  ENGINE_LOGD(kTag, "%s answered with an unexpected type", method);
  return fallback;
}

// Java's narrowing of a float to an int, so that a score means the same on every host.
int scoreAsInt(float score) {
  // NaN fails both comparisons below, so it has to be caught first; casting it to int is
  // undefined.
  if (std::isnan(score)) return 0;
  // The bound is 2^31 because INT_MAX, 2147483647, has no exact float. The next float below the
  // bound is 2147483520, which fits an int.
  if (score >= 2147483648.0f) return INT_MAX;
  if (score <= -2147483648.0f) return INT_MIN;
  // Only values inside the int range arrive here, where the cast is defined and drops the
  // fraction: 12.9 gives 12 and -12.9 gives -12.
  return static_cast<int>(score);
}

}  // namespace

void CommonNative::setHost(std::unique_ptr<Host> host) {
  // The assignment destroys the host that was installed, so a pointer obtained from host() must
  // not be kept across this call.
  slot().host = std::move(host);
  slot().absenceLogged = false;
}

Host* CommonNative::host() {
  return slot().host.get();
}

HostFeatures CommonNative::hostFeatures() {
  // Reads the slot directly instead of through callHost, so neither the main-thread assertion nor
  // the log line about a missing host applies.
  const Host* current = slot().host.get();
  return current ? current->features() : HostFeatures::none();
}

void CommonNative::showAdBanner() {
  callForNothing("showVelmoraBanner", kNothing);
}
void CommonNative::hideAdBanner() {
  callForNothing("hideVelmoraBanner", kNothing);
}
void CommonNative::nextAdBanner() {
  callForNothing("reloadVelmoraBanner", kNothing);
}
void CommonNative::showAdIconBanner() {
  callForNothing("showAdIconBanner", kNothing);
}
void CommonNative::hideAdIconBanner() {
  callForNothing("hideAdIconBanner", kNothing);
}
void CommonNative::showOverlay() {
  callForNothing("showOverlayAd", kNothing);
}
void CommonNative::hideOverlay() {
  callForNothing("hideOverlayAd", kNothing);
}
void CommonNative::showWebView(const char* url) {
  callForNothing("showInfoWebView", kOneText, {text(url)});
}
void CommonNative::launchBrowser(const char* url) {
  callForNothing("launchUrl", kOneText, {text(url)});
}
void CommonNative::showPlatform() {
  callForNothing("showPlatform", kNothing);
}
void CommonNative::showGFWall() {
  callForNothing("showGameFeat", kNothing);
}
void CommonNative::showGFOverlay() {
  callForNothing("showGameFeatOverlay", kNothing);
}
void CommonNative::showGfIcon() {
  callForNothing("showGameFeatIcon", kNothing);
}
void CommonNative::hideGfIcon() {
  callForNothing("hideGameFeatIcon", kNothing);
}
void CommonNative::showRanking() {
  callForNothing("showScoreBoard", kNothing);
}
void CommonNative::sendRanking(const char* board, float score) {
  // The signature declares the score as I, so it must be narrowed before it goes into the
  // arguments: 99.7 is sent as 99.
  callForNothing("sendScoreBoard", "(Ljava/lang/String;I)V", {text(board), scoreAsInt(score)});
}
void CommonNative::showReview() {
  callForNothing("showReview", kNothing);
}
void CommonNative::postTwitter(const char* message, const char* url) {
  callForNothing("postTwitter", kTwoTexts, {text(message), text(url)});
}
void CommonNative::postTwitterWithImage(const char* message, const char* url, const char* image) {
  callForNothing("postTwitterWithImage", kThreeTexts, {text(message), text(url), text(image)});
}
void CommonNative::postFacebook(const char* message, const char* url) {
  callForNothing("postFacebook", kTwoTexts, {text(message), text(url)});
}
void CommonNative::postFacebookWithImage(const char* message, const char* url, const char* image) {
  callForNothing("postFacebookWithImage", kThreeTexts, {text(message), text(url), text(image)});
}
void CommonNative::postTwitterWithScreenShot(const char* message, const char* url,
                                             const char* image) {
  callForNothing("postTwitterWithScreenShot", kThreeTexts, {text(message), text(url), text(image)});
}
void CommonNative::postFacebookWithScreenShot(const char* message, const char* url,
                                              const char* image) {
  callForNothing("postFacebookWithScreenShot", kThreeTexts,
                 {text(message), text(url), text(image)});
}
void CommonNative::postLine(const char* message, const char* url) {
  callForNothing("postLine", kTwoTexts, {text(message), text(url)});
}
void CommonNative::postLineWithImage(const char* message, const char* url, const char*) {
  callForNothing("postLine", kTwoTexts, {text(message), text(url)});
}
void CommonNative::trackView(const char* name) {
  callForNothing("trackView", kOneText, {text(name)});
}
void CommonNative::trackEvent(const char* category, const char* action, const char* label,
                              int value) {
  callForNothing("trackEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                 {text(category), text(action), text(label), value});
}
void CommonNative::trackMbgad(const char* name, const char* key, const char* value) {
  callForNothing("trackMbgad", kThreeTexts, {text(name), text(key), text(value)});
}
void CommonNative::registPushToken() {
  callForNothing("registPushToken", kNothing);
}
void CommonNative::unregistPushToken() {
  callForNothing("unregistPushToken", kNothing);
}
bool CommonNative::isPackageExists(const char* package) {
  // False has two meanings here: the host said no, or no usable answer came back.
  return callFor<bool>("isPackageExists", "(Ljava/lang/String;)Z", {text(package)}, false);
}
void CommonNative::loadPackage(const char* package) {
  callForNothing("loadPackage", kOneText, {text(package)});
}
void CommonNative::showVersionUpAlert(const char* message, const char* url) {
  callForNothing("showVersionUpAlert", kTwoTexts, {text(message), text(url)});
}
void CommonNative::showSVProgress() {}
void CommonNative::removeSVProgress() {}
std::string CommonNative::getCachePath() {
  return std::string();
}
std::string CommonNative::saveImage(const char* path) {
  return callFor<std::string>("saveImage", "(Ljava/lang/String;)Ljava/lang/String;", {text(path)},
                              std::string());
}
std::string CommonNative::saveImage(const char*, float, float, float, float) {
  return std::string();
}
int CommonNative::getStringSize(const char* value) {
  return callFor<int>("getStringSize", "(Ljava/lang/String;)I", {text(value)}, 0);
}
std::string CommonNative::getSubstring(const char* value, int length) {
  // The length is passed on unchecked, so what a negative or too large one does is up to the host.
  return callFor<std::string>("getSubstring", "(Ljava/lang/String;I)Ljava/lang/String;",
                              {text(value), length}, std::string());
}
