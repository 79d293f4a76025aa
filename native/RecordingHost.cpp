/*
 * Stands in for a real host by writing down each look-up and call and replying from a table of
 * prepared answers. A look-up hands out a method object that passes its calls back to the host
 * that made it, so one list holds the calls of them all. The method objects refer to the host
 * without owning it, so the host must outlive them.
 */
#include "native/RecordingHost.h"

#include <cstddef>
#include <utility>

namespace {

class RecordedMethod : public HostMethod {
 public:
  RecordedMethod(RecordingHost& host, std::string name, std::string signature)
      : host_(host), name_(std::move(name)), signature_(std::move(signature)) {}
  HostAnswer call(const HostArgs& args) override { return host_.answer(name_, signature_, args); }

 private:
  RecordingHost& host_;
  std::string name_;
  std::string signature_;
};

// Past twice the number kept, the older half goes: a record grows to at most 2 x kept, and
// trimming costs next to nothing per call.
template <typename T>
void keepLatest(std::vector<T>& records, size_t kept) {
  // With kept 4, the eighth record triggers the cut and the newest four stay. The constructor
  // raises a kept of 0 to 1.
  if (records.size() < 2 * kept) return;
  records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(kept));
}

HostAnswer emptyAnswerFor(const std::string& signature) {
  switch (resultKindOf(signature)) {
    case HostResultKind::Bool:
      return false;
    case HostResultKind::Int:
      return 0;
    case HostResultKind::Text:
      return std::string();
    case HostResultKind::Nothing:
      break;
  }
  return std::monostate();
}

}  // namespace

std::unique_ptr<HostMethod> RecordingHost::lookUpHostMethod(const std::string& name,
                                                            const std::string& signature) {
  lookUps_.push_back(name + " " + signature);
  keepLatest(lookUps_, kept_);
  if (allMissing_ || missing_.count(name) > 0) return nullptr;
  return std::make_unique<RecordedMethod>(*this, name, signature);
}

HostAnswer RecordingHost::answer(const std::string& method, const std::string& signature,
                                 const HostArgs& args) {
  calls_.push_back({method, signature, args});
  keepLatest(calls_, kept_);
  // Answers are found by name alone, so methods that differ only in signature share one; the
  // signature matters just for the empty answer.
  const auto configured = answers_.find(method);
  return configured != answers_.end() ? configured->second : emptyAnswerFor(signature);
}
