#include "native/CommonNative.h"

// The bridge itself arrives with the native services work; until then every call returns
// its default and reaches no host.

class Host {
 public:
  virtual ~Host() = default;
};

namespace {
std::unique_ptr<Host>& slot() {
  static auto* host = new std::unique_ptr<Host>();
  return *host;
}
}  // namespace

void CommonNative::setHost(std::unique_ptr<Host> host) {
  slot() = std::move(host);
}
Host* CommonNative::host() {
  return slot().get();
}
void CommonNative::showAdBanner() {}
void CommonNative::hideAdBanner() {}
void CommonNative::nextAdBanner() {}
void CommonNative::showAdIconBanner() {}
void CommonNative::hideAdIconBanner() {}
void CommonNative::showOverlay() {}
void CommonNative::hideOverlay() {}
void CommonNative::showWebView(const char*) {}
void CommonNative::launchBrowser(const char*) {}
void CommonNative::showPlatform() {}
void CommonNative::showGFWall() {}
void CommonNative::showGFOverlay() {}
void CommonNative::showGfIcon() {}
void CommonNative::hideGfIcon() {}
void CommonNative::showRanking() {}
void CommonNative::sendRanking(const char*, float) {}
void CommonNative::showReview() {}
void CommonNative::postTwitter(const char*, const char*) {}
void CommonNative::postTwitterWithImage(const char*, const char*, const char*) {}
void CommonNative::postFacebook(const char*, const char*) {}
void CommonNative::postFacebookWithImage(const char*, const char*, const char*) {}
void CommonNative::postTwitterWithScreenShot(const char*, const char*, const char*) {}
void CommonNative::postFacebookWithScreenShot(const char*, const char*, const char*) {}
void CommonNative::postLine(const char*, const char*) {}
void CommonNative::postLineWithImage(const char*, const char*, const char*) {}
void CommonNative::trackView(const char*) {}
void CommonNative::trackEvent(const char*, const char*, const char*, int) {}
void CommonNative::trackMbgad(const char*, const char*, const char*) {}
void CommonNative::registPushToken() {}
void CommonNative::unregistPushToken() {}
bool CommonNative::isPackageExists(const char*) {
  return false;
}
void CommonNative::loadPackage(const char*) {}
void CommonNative::showVersionUpAlert(const char*, const char*) {}
void CommonNative::showSVProgress() {}
void CommonNative::removeSVProgress() {}
std::string CommonNative::getCachePath() {
  return std::string();
}
std::string CommonNative::saveImage(const char*) {
  return std::string();
}
std::string CommonNative::saveImage(const char*, float, float, float, float) {
  return std::string();
}
int CommonNative::getStringSize(const char*) {
  return 0;
}
std::string CommonNative::getSubstring(const char*, int) {
  return std::string();
}
