#pragma once
// The host of the desktop game: tracking goes to a JSON-lines file in the data folder, share
// buttons open the service's share page in the browser, links open in the browser, the
// version-up alert is the platform's question (a message box on the desktop, the game's own
// pop-up in the browser); advertising, the offer wall, the platform screen,
// review, ranking, push and packages are logged and ignored.
//
// It answers the look-up of every method the bridge calls, with the bridge's signatures, so
// that the trace shows the same calls as on the phone.

#include <string>

#include "native/DesktopActions.h"
#include "native/Host.h"

class DesktopHost : public Host {
 public:
  static constexpr const char* kTrackingFileName = "tracking.jsonl";
  // Past this size the file becomes kOldTrackingFileName (replacing the one before) and a new
  // one starts: a line never goes over it unless it is longer on its own, and none is split.
  static constexpr long kTrackingFileLimit = 1024 * 1024;
  static constexpr const char* kOldTrackingFileName = "tracking.jsonl.1";

  // An empty data folder keeps no tracking file, nor does a host told not to keep one (the
  // player's choice).
  DesktopHost(std::string dataDir, DesktopActions actions, bool keepTracking = true);

  std::unique_ptr<HostMethod> lookUpHostMethod(const std::string& name,
                                               const std::string& signature) override;
  // None of the phone's services: no app wall, ad network, platform page or push.
  HostFeatures features() const override { return HostFeatures::none(); }

  // "<dataDir>/tracking.jsonl", or empty without a data folder.
  std::string trackingFilePath() const;

  // What the desktop does for one call; public for the method objects the look-up hands out.
  HostAnswer handle(const std::string& name, const HostArgs& args);

 private:
  void track(const std::string& name, const HostArgs& args);
  void appendTrackingLine(const std::string& line);
  void share(const std::string& name, const HostArgs& args);
  void open(const std::string& link);
  void showVersionUpAlert(const HostArgs& args);

  std::string dataDir_;
  DesktopActions actions_;
  bool keepTracking_ = true;
  bool trackingProblemLogged_ = false;
};
