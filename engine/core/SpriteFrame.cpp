/*
 * Turns a texture, whole or in part, into a frame; the whole-texture overload only works out
 * full-size arguments for the general one.
 */
#include "engine/core/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture) {
  if (!texture) return nullptr;
  const float w = static_cast<float>(texture->getPixelsWide());
  const float h = static_cast<float>(texture->getPixelsHigh());
  // Nothing is trimmed, so a 64x32 texture gives rect (0,0,64,32), zero offset and original size
  // 64x32.
  return create(texture, Rect(0, 0, w, h), false, Vec2(), Size(w, h));
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
  return makeAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
  if (!texture) return false;
  // The frame holds a reference, so the texture outlives it.
  texture_ = texture;
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  originalSize_ = originalSize;
  return true;
}

}  // namespace engine
