#pragma once
// A picture in memory. The core knows only its pixel size and name; a backend subclasses it
// to carry its own handle (an SDL texture), and the renderer of that backend reads it.

#include <cstddef>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture : public Ref {
 public:
  // A texture without pixels of its own (tests, and a renderer that draws nothing).
  static Texture* create(int pixelsWide, int pixelsHigh, const std::string& name);

  bool init(int pixelsWide, int pixelsHigh, const std::string& name);

  int getPixelsWide() const { return pixelsWide_; }
  int getPixelsHigh() const { return pixelsHigh_; }
  const std::string& getName() const { return name_; }
  // Size in design units at the current content scale.
  Size getContentSize() const;
  // Every pixel has full alpha, so a quad of it, drawn untinted and unfaded, hides whatever is
  // under it. False when not known (a texture that has no pixels, or not decoded yet).
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  // Memory its decoded pixels take (0 while a backend has not decoded them, and for a texture
  // without pixels): what the texture cache reports of itself.
  virtual size_t pixelBytes() const { return 0; }

 private:
  int pixelsWide_ = 0;
  int pixelsHigh_ = 0;
  std::string name_;
  bool opaque_ = false;
};

}  // namespace engine
