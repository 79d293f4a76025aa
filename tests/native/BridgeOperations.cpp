/*
 * Holds a table that pairs calls into CommonNative with the host method each should reach, its JNI
 * signature and the arguments it should be given. A test can run a row's call and compare what the
 * host received with the rest of the row. Small helpers build the rows for plain texts and for no
 * arguments. A few calls with no row are made together by a separate function, and another turns
 * an argument list into readable text.
 */
#include "tests/native/BridgeOperations.h"

#include <initializer_list>

#include "native/CommonNative.h"

namespace nativetest {
namespace {

// In a JNI signature the argument types stand in the parentheses and the return type after them:
// ()V takes nothing and returns void, and each Ljava/lang/String; is one text.
const std::string kNothing = "()V";
const std::string kOneText = "(Ljava/lang/String;)V";
const std::string kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
const std::string kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// Each value is wrapped in a std::string so that it is stored as HostArg's text alternative, the
// one describe() reads back. A null pointer must not be passed, as no std::string can be built
// from it.
HostArgs texts(std::initializer_list<const char*> values) {
  HostArgs args;
  for (const char* value : values)
    args.emplace_back(std::string(value));
  return args;
}

// The first name labels the row and the last is the host's method. The two may differ: showRanking
// goes to showScoreBoard.
BridgeOperation noArgs(std::string operation, void (*call)(), std::string method) {
  return {std::move(operation), call, std::move(method), kNothing, {}};
}

}  // namespace

// The table is built on the first call and kept until the program ends, so the reference stays
// valid for tests that hold on to it.
const std::vector<BridgeOperation>& bridgeOperations() {
  using C = CommonNative;
  // The first field tells rows apart, not the method: trackEvent and trackEventLargeValue both
  // reach trackEvent. The arguments are those expected after conversion, so the score 1234.75f is
  // listed as the int 1234, its fraction dropped. The smallest int is written -2147483647 - 1
  // because 2147483648 does not fit an int, and negating it would give a wider type.
  static const std::vector<BridgeOperation> operations = {
      noArgs("showAdBanner", C::showAdBanner, "showVelmoraBanner"),
      noArgs("hideAdBanner", C::hideAdBanner, "hideVelmoraBanner"),
      noArgs("nextAdBanner", C::nextAdBanner, "reloadVelmoraBanner"),
      noArgs("showAdIconBanner", C::showAdIconBanner, "showAdIconBanner"),
      noArgs("hideAdIconBanner", C::hideAdIconBanner, "hideAdIconBanner"),
      noArgs("showOverlay", C::showOverlay, "showOverlayAd"),
      noArgs("hideOverlay", C::hideOverlay, "hideOverlayAd"),
      {"showWebView", [] { C::showWebView("https://example.com/info"); }, "showInfoWebView",
       kOneText, texts({"https://example.com/info"})},
      {"launchBrowser", [] { C::launchBrowser("https://example.com/page"); }, "launchUrl", kOneText,
       texts({"https://example.com/page"})},
      noArgs("showPlatform", C::showPlatform, "showPlatform"),
      noArgs("showGFWall", C::showGFWall, "showGameFeat"),
      noArgs("showGFOverlay", C::showGFOverlay, "showGameFeatOverlay"),
      noArgs("showGfIcon", C::showGfIcon, "showGameFeatIcon"),
      noArgs("hideGfIcon", C::hideGfIcon, "hideGameFeatIcon"),
      noArgs("showRanking", C::showRanking, "showScoreBoard"),
      {"sendRanking",
       [] { C::sendRanking("board", 1234.75f); },
       "sendScoreBoard",
       "(Ljava/lang/String;I)V",
       {std::string("board"), 1234}},
      noArgs("showReview", C::showReview, "showReview"),
      {"postTwitter", [] { C::postTwitter("tweet", "https://t.example/"); }, "postTwitter",
       kTwoTexts, texts({"tweet", "https://t.example/"})},
      {"postTwitterWithImage", [] { C::postTwitterWithImage("tw", "https://t/", "img.png"); },
       "postTwitterWithImage", kThreeTexts, texts({"tw", "https://t/", "img.png"})},
      {"postFacebook", [] { C::postFacebook("post", "https://f.example/"); }, "postFacebook",
       kTwoTexts, texts({"post", "https://f.example/"})},
      {"postFacebookWithImage", [] { C::postFacebookWithImage("fb", "https://f/", "f.png"); },
       "postFacebookWithImage", kThreeTexts, texts({"fb", "https://f/", "f.png"})},
      {"postTwitterWithScreenShot",
       [] { C::postTwitterWithScreenShot("shot", "https://s/", "s.png"); },
       "postTwitterWithScreenShot", kThreeTexts, texts({"shot", "https://s/", "s.png"})},
      {"postFacebookWithScreenShot",
       [] { C::postFacebookWithScreenShot("fshot", "https://fs/", "fs.png"); },
       "postFacebookWithScreenShot", kThreeTexts, texts({"fshot", "https://fs/", "fs.png"})},
      {"postLine", [] { C::postLine("line", "https://l.example/"); }, "postLine", kTwoTexts,
       texts({"line", "https://l.example/"})},
      // The picture is dropped: the host's LINE share sees text and link only.
      {"postLineWithImage", [] { C::postLineWithImage("分享", "https://l/", "line.png"); },
       "postLine", kTwoTexts, texts({"分享", "https://l/"})},
      {"trackView", [] { C::trackView("title"); }, "trackView", kOneText, texts({"title"})},
      {"trackEvent",
       [] { C::trackEvent("button", "tap", "twitter", 1); },
       "trackEvent",
       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
       {std::string("button"), std::string("tap"), std::string("twitter"), 1}},
      {"trackEventLargeValue",
       [] { C::trackEvent("c", "a", "l", -2147483647 - 1); },
       "trackEvent",
       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
       {std::string("c"), std::string("a"), std::string("l"), -2147483647 - 1}},
      {"trackMbgad", [] { C::trackMbgad("imp", "scene", "title"); }, "trackMbgad", kThreeTexts,
       texts({"imp", "scene", "title"})},
      noArgs("registPushToken", C::registPushToken, "registPushToken"),
      noArgs("unregistPushToken", C::unregistPushToken, "unregistPushToken"),
      {"isPackageExists", [] { C::isPackageExists("jp.example.app"); }, "isPackageExists",
       "(Ljava/lang/String;)Z", texts({"jp.example.app"})},
      {"loadPackage", [] { C::loadPackage("jp.example.other"); }, "loadPackage", kOneText,
       texts({"jp.example.other"})},
      {"showVersionUpAlert", [] { C::showVersionUpAlert("请期待最新的版本升级。", "https://v/"); },
       "showVersionUpAlert", kTwoTexts, texts({"请期待最新的版本升级。", "https://v/"})},
      {"saveImage", [] { C::saveImage("shot.png"); }, "saveImage",
       "(Ljava/lang/String;)Ljava/lang/String;", texts({"shot.png"})},
      {"getStringSize", [] { C::getStringSize("中文abc"); }, "getStringSize",
       "(Ljava/lang/String;)I", texts({"中文abc"})},
      {"getSubstring",
       [] { C::getSubstring("中文abc", 3); },
       "getSubstring",
       "(Ljava/lang/String;I)Ljava/lang/String;",
       {std::string("中文abc"), 3}},
      // A null text is passed on as empty text.
      {"trackViewNull", [] { C::trackView(nullptr); }, "trackView", kOneText, texts({""})},
  };
  return operations;
}

// These calls have no row in the table. saveImage gets four numbers after the name here, while the
// table's row passes the name alone. Returned values are dropped.
void callOperationsWithoutHost() {
  CommonNative::showSVProgress();
  CommonNative::removeSVProgress();
  CommonNative::getCachePath();
  CommonNative::saveImage("shot.png", 0.0f, 0.0f, 320.0f, 568.0f);
}

// Texts are quoted and numbers are not, so the number 1 and the text "1" look different:
// sendRanking's list becomes "board", 1234. An empty list gives empty text, whereas the single
// empty text of trackViewNull gives a pair of quotes.
std::string describe(const HostArgs& args) {
  std::string out;
  for (const HostArg& arg : args) {
    // This can stand for "not the first argument" because every argument adds at least one
    // character, an empty text its two quotes.
    if (!out.empty()) out += ", ";
    if (const auto* number = std::get_if<int>(&arg)) {
      out += std::to_string(*number);
    } else {
      out += "\"" + std::get<std::string>(arg) + "\"";
    }
  }
  return out;
}

}  // namespace nativetest
