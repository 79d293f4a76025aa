/*
 * Answers the bridge's host calls on the desktop. A look-up is checked against a table of names
 * and signatures and yields a small object that carries the name; calling it leads back into
 * handle(), which picks the action by that name. Tracking calls become JSON lines appended to a
 * file, while share calls are turned into a page address and go through open(), which lets only
 * web links reach the openLink action. The version-up alert hands its question to askToOpen with a
 * callback that does not refer to the host. The method objects do refer to it, so the host must
 * outlive them.
 */
#include "native/DesktopHost.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <utility>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8Paths.h"
#include "engine/platform/store/PrivateFiles.h"
#include "native/ShareLinks.h"
#include "native/UnicodeText.h"

namespace {

constexpr const char* kTag = "DesktopHost";

// Signatures in the JNI notation: argument types in the brackets, then the result, V for none.
// They are compared as text, so one differing character makes a look-up fail.
constexpr const char* kNothing = "()V";
constexpr const char* kOneText = "(Ljava/lang/String;)V";
constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

struct KnownMethod {
  const char* name;
  const char* signature;
};

// The methods of the host activity, as the bridge calls them.
constexpr KnownMethod kKnownMethods[] = {
    {"showVelmoraBanner", kNothing},
    {"hideVelmoraBanner", kNothing},
    {"reloadVelmoraBanner", kNothing},
    {"showAdIconBanner", kNothing},
    {"hideAdIconBanner", kNothing},
    {"showOverlayAd", kNothing},
    {"hideOverlayAd", kNothing},
    {"showInfoWebView", kOneText},
    {"launchUrl", kOneText},
    {"showPlatform", kNothing},
    {"showGameFeat", kNothing},
    {"showGameFeatOverlay", kNothing},
    {"showGameFeatIcon", kNothing},
    {"hideGameFeatIcon", kNothing},
    {"showScoreBoard", kNothing},
    {"sendScoreBoard", "(Ljava/lang/String;I)V"},
    {"showReview", kNothing},
    {"postTwitter", kTwoTexts},
    {"postTwitterWithImage", kThreeTexts},
    {"postFacebook", kTwoTexts},
    {"postFacebookWithImage", kThreeTexts},
    {"postTwitterWithScreenShot", kThreeTexts},
    {"postFacebookWithScreenShot", kThreeTexts},
    {"postLine", kTwoTexts},
    {"trackView", kOneText},
    {"trackEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
    {"trackMbgad", kThreeTexts},
    {"registPushToken", kNothing},
    {"unregistPushToken", kNothing},
    {"isPackageExists", "(Ljava/lang/String;)Z"},
    {"loadPackage", kOneText},
    {"showVersionUpAlert", kTwoTexts},
    {"saveImage", "(Ljava/lang/String;)Ljava/lang/String;"},
    {"getStringSize", "(Ljava/lang/String;)I"},
    {"getSubstring", "(Ljava/lang/String;I)Ljava/lang/String;"},
};

// Both parts must match exactly: a known name asked for with another signature is as unknown as a
// missing one, just as a JNI look-up would treat it.
bool isKnown(const std::string& name, const std::string& signature) {
  for (const KnownMethod& method : kKnownMethods) {
    if (name == method.name && signature == method.signature) return true;
  }
  return false;
}

// A missing argument or one of the other type reads as empty text, so a short argument list never
// throws or reads past the end.
std::string textArg(const HostArgs& args, std::size_t index) {
  if (index >= args.size()) return std::string();
  const auto* text = std::get_if<std::string>(&args[index]);
  return text ? *text : std::string();
}

// The same leniency for numbers: missing or not an int reads as 0.
int intArg(const HostArgs& args, std::size_t index) {
  if (index >= args.size()) return 0;
  const auto* number = std::get_if<int>(&args[index]);
  return number ? *number : 0;
}

// rfind from position 0 can only match at the very start, so the rest of the text is not searched.
bool startsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// The time is taken in UTC, which the closing Z states. With a four-digit year the text is 20
// characters, so it fits the buffer with its terminator.
std::string utcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return buffer;
}

// Binds a method name to the host, so that one class serves the whole table. The name is the
// object's own copy; the host is only referred to.
class DesktopMethod : public HostMethod {
 public:
  DesktopMethod(DesktopHost& host, std::string name) : host_(host), name_(std::move(name)) {}
  HostAnswer call(const HostArgs& args) override { return host_.handle(name_, args); }

 private:
  DesktopHost& host_;
  std::string name_;
};

}  // namespace

DesktopHost::DesktopHost(std::string dataDir, DesktopActions actions, bool keepTracking)
    : dataDir_(std::move(dataDir)), actions_(std::move(actions)), keepTracking_(keepTracking) {}

// Each successful look-up makes a new object owned by the caller. Null tells the caller that there
// is no such method, which differs from a known method that does nothing here.
std::unique_ptr<HostMethod> DesktopHost::lookUpHostMethod(const std::string& name,
                                                          const std::string& signature) {
  if (!isKnown(name, signature)) {
    ENGINE_LOGD(kTag, "no desktop method %s %s", name.c_str(), signature.c_str());
    return nullptr;
  }
  return std::make_unique<DesktopMethod>(*this, name);
}

// The folder name is UTF-8 and is converted explicitly, because a path built straight from a
// narrow string would be read in the system's code page on Windows.
std::string DesktopHost::trackingFilePath() const {
  if (dataDir_.empty()) return std::string();
  return engine::utf8FromPath(engine::pathFromUtf8(dataDir_) / kTrackingFileName);
}

// Branches that owe the caller a value return it at once; the others fall through to the monostate
// at the end. A method added to the table with a result in its signature needs a branch here that
// returns that type. The share test goes by prefix, so the WithImage and WithScreenShot variants
// take the same way as the plain posts.
HostAnswer DesktopHost::handle(const std::string& name, const HostArgs& args) {
  if (name == "trackView" || name == "trackEvent" || name == "trackMbgad") {
    track(name, args);
  } else if (startsWith(name, "postTwitter") || startsWith(name, "postFacebook") ||
             name == "postLine") {
    share(name, args);
  } else if (name == "launchUrl" || name == "showInfoWebView") {
    open(textArg(args, 0));
  } else if (name == "showVersionUpAlert") {
    showVersionUpAlert(args);
  } else if (name == "isPackageExists") {
    return false;
  } else if (name == "getStringSize") {
    const std::size_t count = utf8CharacterCount(textArg(args, 0));
    // The signature promises an int, so a larger count is capped instead of wrapping to a negative
    // number.
    return count > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
  } else if (name == "getSubstring") {
    const int length = intArg(args, 1);
    // Tested before the cast below: a length of -1 would otherwise become the largest std::size_t
    // and ask for the whole text.
    if (length <= 0) return std::string();
    return utf8Prefix(textArg(args, 0), static_cast<std::size_t>(length));
  } else if (name == "saveImage") {
    // There is no photo library to save into: the empty answer says nothing was saved.
    ENGINE_LOGD(kTag, "saveImage %s: not on the desktop", textArg(args, 0).c_str());
    return std::string();
  } else {
    ENGINE_LOGD(kTag, "%s: not on the desktop", name.c_str());
  }
  return std::monostate();
}

// Builds one record: the time and the call's name first, then the arguments under names that
// depend on the call. The last branch serves trackMbgad, whose value is text, while trackEvent's
// is a number.
void DesktopHost::track(const std::string& name, const HostArgs& args) {
  engine::ValueDict fields = {{"time", engine::Value(utcNow())}, {"call", engine::Value(name)}};
  if (name == "trackView") {
    fields.emplace_back("name", engine::Value(textArg(args, 0)));
  } else if (name == "trackEvent") {
    fields.emplace_back("category", engine::Value(textArg(args, 0)));
    fields.emplace_back("action", engine::Value(textArg(args, 1)));
    fields.emplace_back("label", engine::Value(textArg(args, 2)));
    fields.emplace_back("value", engine::Value(intArg(args, 3)));
  } else {
    fields.emplace_back("name", engine::Value(textArg(args, 0)));
    fields.emplace_back("key", engine::Value(textArg(args, 1)));
    fields.emplace_back("value", engine::Value(textArg(args, 2)));
  }
  appendTrackingLine(engine::toJson(engine::Value(std::move(fields))) + "\n");
}

// The three reasons for not keeping a line share one flag, so a host logs at most one such message
// in its life, whichever comes first. The flag silences only the log: after a failed write, the
// next line is still tried.
void DesktopHost::appendTrackingLine(const std::string& line) {
  if (!keepTracking_) {
    if (!trackingProblemLogged_) {
      ENGINE_LOGI(kTag, "tracking is turned off: nothing is kept");
      trackingProblemLogged_ = true;
    }
    return;
  }
  const std::string path = trackingFilePath();
  if (path.empty()) {
    if (!trackingProblemLogged_) {
      ENGINE_LOGI(kTag, "no data folder: tracking is not kept");
      trackingProblemLogged_ = true;
    }
    return;
  }
  // The folder's error is dropped on purpose of the flow below: the append's own answer decides
  // whether a problem is reported.
  std::error_code ignored;
  engine::createPrivateFolder(dataDir_, ignored);
  // Opened for each line: tracking is rare, and a line written is a line kept.
  const std::string old =
      engine::utf8FromPath(engine::pathFromUtf8(dataDir_) / kOldTrackingFileName);
  if (!engine::appendToRotatingPrivateFile(path, old, line, kTrackingFileLimit) &&
      !trackingProblemLogged_) {
    ENGINE_LOGW(kTag, "cannot write the tracking file %s", path.c_str());
    trackingProblemLogged_ = true;
  }
}

// Chooses the share page by the call's name. Facebook's page is built from the link alone, so a
// text without a link gives an empty page and ends in the log line below, with nothing opened.
void DesktopHost::share(const std::string& name, const HostArgs& args) {
  const std::string text = textArg(args, 0);
  const std::string link = textArg(args, 1);
  // No link is a post of the text alone; a link that is not on the web is never passed on.
  if (!link.empty() && !isWebLink(link)) {
    ENGINE_LOGW(kTag, "%s: not a web link, nothing shared: %s", name.c_str(), link.c_str());
    return;
  }
  // The web share pages take no picture: the image argument has no use here.
  std::string page;
  if (startsWith(name, "postTwitter")) {
    page = twitterShareUrl(text, link);
  } else if (startsWith(name, "postFacebook")) {
    page = facebookShareUrl(link);
  } else {
    page = lineShareUrl(text, link);
  }
  if (page.empty()) {
    ENGINE_LOGI(kTag, "%s: the web page shares links only, and there is none", name.c_str());
    return;
  }
  open(page);
}

// The common gate for direct links and finished share pages. Without an openLink action the call
// quietly does nothing.
void DesktopHost::open(const std::string& link) {
  if (!isWebLink(link)) {
    ENGINE_LOGW(kTag, "not a web link, not opened: %s", link.c_str());
    return;
  }
  if (actions_.openLink) actions_.openLink(link);
}

// The alert is shown even when the link is missing or not a web link; it then gets no open button
// from here, and the message can still be read and closed.
void DesktopHost::showVersionUpAlert(const HostArgs& args) {
  AlertRequest request;
  request.title = "pathfork";
  request.message = textArg(args, 0);
  request.link = textArg(args, 1);
  request.closeButton = "关闭";
  if (isWebLink(request.link)) {
    request.openButton = "更新";
  } else if (!request.link.empty()) {
    ENGINE_LOGW(kTag, "version-up alert without a web link: %s", request.link.c_str());
  }
  if (!actions_.askToOpen) return;
  // The answer may come long after this call (a pop-up the player answers later), when this
  // host may be gone: it holds what it needs, never the host.
  std::function<void(const std::string&)> openLink = actions_.openLink;
  // Kept for the callback, so that a positive answer to a question without an open button opens
  // nothing. The callback calls openLink directly, not open(), and so depends on the isWebLink
  // check made above.
  const bool offersOpening = !request.openButton.empty();
  const std::string link = request.link;
  actions_.askToOpen(request, [openLink, offersOpening, link](bool open) {
    if (open && offersOpening && openLink) openLink(link);
  });
}
