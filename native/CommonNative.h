#pragma once
// The game's one door to the host application's services: advertising, sharing, analytics,
// review, push, packages and the version-up alert. Every operation is static and goes to the
// installed host by method name and type signature; the game never waits on any of them.
//
// A call that the host cannot take (no host installed, no such class or method) does nothing
// and returns its default: false, 0 or empty text. A call that reaches the host is reported to
// the trace as "host" with its method, signature and arguments. Main thread only: the host
// slot is not guarded, and the JNI host's class lookup depends on the calling thread.
//
// Texts are zero-terminated UTF-8; a null pointer is passed on as empty text. Returned texts
// are copies owned by the caller.

#include <memory>
#include <string>

class Host;
struct HostFeatures;

class CommonNative {
 public:
  // The host that receives the calls (JNI, desktop or recording); nullptr removes it.
  // Without one, every call returns its default (the first such call says so in the log).
  static void setHost(std::unique_ptr<Host> host);
  static Host* host();
  // What the installed host offers; nothing without a host. Asking is no host call: it is
  // not traced.
  static HostFeatures hostFeatures();

  static void showAdBanner();
  static void hideAdBanner();
  static void nextAdBanner();
  static void showAdIconBanner();
  static void hideAdIconBanner();
  static void showOverlay();
  static void hideOverlay();
  static void showWebView(const char* url);
  static void launchBrowser(const char* url);
  static void showPlatform();
  static void showGFWall();
  static void showGFOverlay();
  static void showGfIcon();
  static void hideGfIcon();
  static void showRanking();
  // The score reaches the host as a 32-bit integer the way Java narrows a float: truncated
  // toward zero, NaN as 0, out-of-range values clamped to the int range.
  static void sendRanking(const char* board, float score);
  static void showReview();
  static void postTwitter(const char* text, const char* url);
  static void postTwitterWithImage(const char* text, const char* url, const char* image);
  static void postFacebook(const char* text, const char* url);
  static void postFacebookWithImage(const char* text, const char* url, const char* image);
  static void postTwitterWithScreenShot(const char* text, const char* url, const char* image);
  static void postFacebookWithScreenShot(const char* text, const char* url, const char* image);
  static void postLine(const char* text, const char* url);
  // The host's LINE share takes no picture: it is called as postLine with text and link.
  static void postLineWithImage(const char* text, const char* url, const char* image);
  static void trackView(const char* name);
  static void trackEvent(const char* category, const char* action, const char* label, int value);
  static void trackMbgad(const char* name, const char* key, const char* value);
  static void registPushToken();
  static void unregistPushToken();
  static bool isPackageExists(const char* package);
  static void loadPackage(const char* package);
  static void showVersionUpAlert(const char* message, const char* url);
  // showSVProgress, removeSVProgress, getCachePath and the saveImage with a rectangle never
  // reach a host: they do nothing and return empty text.
  static void showSVProgress();
  static void removeSVProgress();
  static std::string getCachePath();
  static std::string saveImage(const char* path);
  static std::string saveImage(const char* path, float x, float y, float width, float height);
  static int getStringSize(const char* text);
  static std::string getSubstring(const char* text, int length);
};
