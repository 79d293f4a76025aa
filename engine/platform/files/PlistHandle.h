#pragma once
// Ownership of a libplist tree. Internal to the files module.

#include <plist/plist.h>

#include <memory>

namespace engine {

struct PlistFree {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

}  // namespace engine
