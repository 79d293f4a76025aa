#pragma once
// What the bridge needs of the host application: a static method found by name and type
// signature (the host virtual machine's notation, "(Ljava/lang/String;I)V"), called once with
// texts and integers, answering nothing, a bool, an int or a text; and which of the phone's
// services the host really has. Three hosts implement it: the JNI host (the phone, and the
// tests against a real JVM), the desktop host and the recording host of the tests.

#include <memory>
#include <string>
#include <variant>
#include <vector>

// One argument of a host call, in the order of the signature.
using HostArg = std::variant<std::string, int>;
using HostArgs = std::vector<HostArg>;
// What a call answered: monostate for a method that returns nothing.
using HostAnswer = std::variant<std::monostate, bool, int, std::string>;

enum class HostResultKind { Nothing, Bool, Int, Text };

// The result kind named after the ')' of a signature; an unknown or missing one reads as
// Nothing, which makes the call form the harmless one.
inline HostResultKind resultKindOf(const std::string& signature) {
  const auto close = signature.find(')');
  if (close == std::string::npos || close + 1 >= signature.size()) return HostResultKind::Nothing;
  switch (signature[close + 1]) {
    case 'Z':
      return HostResultKind::Bool;
    case 'I':
      return HostResultKind::Int;
    case 'L':
      return HostResultKind::Text;
    default:
      return HostResultKind::Nothing;
  }
}

// A method the host found. It holds what the call needs (on the JNI host: the thread's
// environment and a local class reference) and releases it when destroyed, so it is made
// for one call on the thread that looked it up.
class HostMethod {
 public:
  virtual ~HostMethod() = default;
  // The arguments match the signature the method was looked up with.
  virtual HostAnswer call(const HostArgs& args) = 0;
};

// The services behind some of the bridge's calls that a host may lack. The calls themselves
// are made all the same (a host without the service ignores them); the screens only leave
// out the buttons and banners that would lead nowhere.
struct HostFeatures {
  // The advertisers' app wall (offer wall): the game-feat buttons and the app-wall banner.
  bool appWall = false;
  // The ad network's own banners, icon banner and overlay; the host draws them itself.
  bool bannerAds = false;
  // The platform page: the "talk to the hero" buttons and the play screen's banner.
  bool platformScreen = false;
  // Push notifications: the notifications switch of the settings pop-up.
  bool pushNotifications = false;

  static HostFeatures all() { return {true, true, true, true}; }
  static HostFeatures none() { return {}; }
  bool operator==(const HostFeatures& other) const {
    return appWall == other.appWall && bannerAds == other.bannerAds &&
           platformScreen == other.platformScreen && pushNotifications == other.pushNotifications;
  }
};

class Host {
 public:
  virtual ~Host() = default;
  virtual HostFeatures features() const = 0;
  // nullptr when the host has no static method of that name and signature; the host logs why.
  virtual std::unique_ptr<HostMethod> lookUpHostMethod(const std::string& name,
                                                       const std::string& signature) = 0;
};
