#pragma once
// A host for tests and for the phone layout on the desktop (--host phone): every method
// exists (unless told otherwise), every call is recorded, each method answers what it was
// given to answer, or the empty answer of its result kind (nothing, false, 0, empty text), and
// it offers every service of the phone unless told otherwise. It keeps the latest calls and
// look-ups only (at least `kept` of each), so a long headless run stays the same size.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "native/Host.h"

class RecordingHost : public Host {
 public:
  struct Call {
    std::string method;
    std::string signature;
    HostArgs args;
  };

  static constexpr size_t kDefaultKept = 2048;
  explicit RecordingHost(size_t kept = kDefaultKept) : kept_(kept > 0 ? kept : 1) {}

  std::unique_ptr<HostMethod> lookUpHostMethod(const std::string& name,
                                               const std::string& signature) override;
  HostFeatures features() const override { return features_; }

  void setFeatures(const HostFeatures& features) { features_ = features; }
  void setAnswer(const std::string& method, HostAnswer answer) { answers_[method] = answer; }
  // Look-ups of this method (or, with missingAll, of every method) fail.
  void setMissing(const std::string& method) { missing_.insert(method); }
  void setAllMissing(bool missingAll) { allMissing_ = missingAll; }

  // The look-ups asked for, found or not, as "name signature", oldest first.
  const std::vector<std::string>& lookUps() const { return lookUps_; }
  const std::vector<Call>& calls() const { return calls_; }
  void clear() {
    lookUps_.clear();
    calls_.clear();
  }

  // Records the call and gives the configured answer; public for the method objects.
  HostAnswer answer(const std::string& method, const std::string& signature, const HostArgs& args);

 private:
  HostFeatures features_ = HostFeatures::all();
  std::map<std::string, HostAnswer> answers_;
  std::set<std::string> missing_;
  bool allMissing_ = false;
  size_t kept_;
  std::vector<std::string> lookUps_;
  std::vector<Call> calls_;
};
