#pragma once
// A host for tests and for the phone layout on the desktop (--host phone): every method
// exists (unless told otherwise), every call is recorded, each method answers what it was
// given to answer, or the empty answer of its result kind (nothing, false, 0, empty text), and
// it offers every service of the phone unless told otherwise.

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

  std::unique_ptr<HostMethod> lookUpHostMethod(const std::string& name,
                                               const std::string& signature) override;
  HostFeatures features() const override { return features_; }

  void setFeatures(const HostFeatures& features) { features_ = features; }
  void setAnswer(const std::string& method, HostAnswer answer) { answers_[method] = answer; }
  // Look-ups of this method (or, with missingAll, of every method) fail.
  void setMissing(const std::string& method) { missing_.insert(method); }
  void setAllMissing(bool missingAll) { allMissing_ = missingAll; }

  // Every look-up asked for, found or not, as "name signature".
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
  std::vector<std::string> lookUps_;
  std::vector<Call> calls_;
};
