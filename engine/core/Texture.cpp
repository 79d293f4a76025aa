/*
 * Fills in a picture's pixel size and name, refusing negative sizes but accepting zero, and
 * converts that size to design units.
 */
#include "engine/core/Texture.h"

#include "engine/core/Display.h"

namespace engine {

Texture* Texture::create(int pixelsWide, int pixelsHigh, const std::string& name) {
  return makeAutoreleased<Texture>(pixelsWide, pixelsHigh, name);
}

bool Texture::init(int pixelsWide, int pixelsHigh, const std::string& name) {
  if (pixelsWide < 0 || pixelsHigh < 0) return false;
  pixelsWide_ = pixelsWide;
  pixelsHigh_ = pixelsHigh;
  name_ = name;
  return true;
}

Size Texture::getContentSize() const {
  // Read at each call, so the result follows a changed scale: 200 pixels at scale 2 give 100
  // units.
  const float scale = Display::contentScale();
  return {static_cast<float>(pixelsWide_) / scale, static_cast<float>(pixelsHigh_) / scale};
}

}  // namespace engine
