#pragma once
// A rectangle of a texture shown as one picture: a whole image file, or one frame of an
// atlas (possibly trimmed of transparent borders and stored rotated by 90 degrees).
// Rectangles and offsets are in texture pixels; the sprite converts with the content scale.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // The whole texture.
  static SpriteFrame* create(Texture* texture);
  // rect: where the (trimmed) picture lies in the texture, in its stored orientation's
  // unrotated size; offset: of the trimmed picture's centre from the untrimmed centre (y
  // up); originalSize: the untrimmed picture.
  static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                             const Size& originalSize);
  bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
            const Size& originalSize);

  Texture* getTexture() const { return texture_.get(); }
  const Rect& getRectInPixels() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffsetInPixels() const { return offset_; }
  const Size& getOriginalSizeInPixels() const { return originalSize_; }

 private:
  RefPtr<Texture> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
