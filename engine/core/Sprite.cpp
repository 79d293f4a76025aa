/*
 * Shows one sprite frame as a textured quad. Whether the picture is given by file, frame name,
 * texture or frame, the call ends in setSpriteFrame(SpriteFrame*), which keeps the frame, sets the
 * content size from it and asks for a redraw. draw() then works from that stored frame, placing
 * the trimmed picture inside the untrimmed size and choosing texture corners. Both divide pixels
 * by the content scale, so quad and content size agree.
 */
#include "engine/core/Sprite.h"

#include "engine/core/Display.h"
#include "engine/core/Renderer.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
  return makeAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& fileName) {
  Sprite* sprite = create();
  // The result is not checked: if the picture is missing, the caller still gets a sprite, with no
  // frame and nothing to draw.
  if (sprite) sprite->initWithFile(fileName);
  return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  Sprite* sprite = create();
  if (sprite) sprite->initWithSpriteFrameName(frameName);
  return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* sprite = create();
  if (sprite) sprite->initWithSpriteFrame(frame);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  return createWithSpriteFrame(SpriteFrame::create(texture));
}

bool Sprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
  setTexture(fileName);
  return frame_ != nullptr;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  setSpriteFrame(frameName);
  return frame_ != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  setSpriteFrame(frame);
  return frame_ != nullptr;
}

void Sprite::setTexture(const std::string& fileName) {
  setSpriteFrame(SpriteFrame::create(TextureCache::instance().addImage(fileName)));
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  setSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  // This also catches null on a sprite without a frame: its content size is left alone and no
  // redraw is requested.
  if (frame == frame_.get()) return;
  frame_ = frame;
  const float scale = Display::contentScale();
  if (frame) {
    // The untrimmed size counts, so trimming does not move the anchor: 200x100 pixels at scale 2
    // give 100x50.
    const Size& original = frame->getOriginalSizeInPixels();
    setContentSize(Size(original.width / scale, original.height / scale));
  } else {
    setContentSize(Size());
  }
  requestRedrawIfOnStage();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity,
                  const Color3B& displayedColor) {
  if (!frame_ || displayedOpacity == 0) return;
  Texture* texture = frame_->getTexture();
  const float scale = Display::contentScale();
  const Rect& rect = frame_->getRectInPixels();
  const Size& original = frame_->getOriginalSizeInPixels();
  const Vec2& offset = frame_->getOffsetInPixels();

  // Where the trimmed picture sits inside the untrimmed one, in design units.
  const float w = rect.size.width / scale;
  const float h = rect.size.height / scale;
  // Half the trimmed-away space, moved by the offset. With an original width of 100, a trimmed
  // width of 60, offset 5 and scale 2, x0 is (20 + 5) / 2 = 12.5 and w is 30.
  const float x0 = ((original.width - rect.size.width) * 0.5f + offset.x) / scale;
  const float y0 = ((original.height - rect.size.height) * 0.5f + offset.y) / scale;

  const float tw = static_cast<float>(texture->getPixelsWide());
  const float th = static_cast<float>(texture->getPixelsHigh());
  if (tw <= 0.0f || th <= 0.0f) return;

  // Texture coordinates run top-down in the image; design y runs up.
  Vec2 uv[4];
  if (!frame_->isRotated()) {
    const float left = rect.origin.x / tw, right = (rect.origin.x + rect.size.width) / tw;
    const float top = rect.origin.y / th, bottom = (rect.origin.y + rect.size.height) / th;
    uv[0] = {left, bottom};
    uv[1] = {right, bottom};
    uv[2] = {right, top};
    uv[3] = {left, top};
  } else {
    // Stored turned 90 degrees clockwise: the picture's width runs down the atlas.
    const float left = rect.origin.x / tw, right = (rect.origin.x + rect.size.height) / tw;
    const float top = rect.origin.y / th, bottom = (rect.origin.y + rect.size.width) / th;
    // The clockwise turn takes the picture's bottom-left corner to the top-left of the stored
    // area, so the corners start there. The rectangle keeps its unturned size: a 60x20 picture
    // fills 20 across and 60 down.
    uv[0] = {left, top};
    uv[1] = {left, bottom};
    uv[2] = {right, bottom};
    uv[3] = {right, top};
  }

  const Color4B color(displayedColor, displayedOpacity);
  const Vertex corners[4] = {
      {toWorld.apply({x0, y0}), uv[0], color},
      {toWorld.apply({x0 + w, y0}), uv[1], color},
      {toWorld.apply({x0 + w, y0 + h}), uv[2], color},
      {toWorld.apply({x0, y0 + h}), uv[3], color},
  };
  renderer.drawQuad(texture, corners);
}

}  // namespace engine
