#pragma once
// A picture on the stage. Its content size is the picture's untrimmed size in design units
// (pixels / content scale). A sprite whose picture is missing is still a sprite: empty,
// size 0, drawing nothing, so a missing asset never takes the game down.

#include <string>

#include "engine/core/Node.h"
#include "engine/core/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
 public:
  static Sprite* create();
  static Sprite* create(const std::string& fileName);
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture* texture);

  bool init() override;
  bool initWithFile(const std::string& fileName);
  bool initWithSpriteFrameName(const std::string& frameName);
  bool initWithSpriteFrame(SpriteFrame* frame);

  // Image replacement: position, scale, rotation and running actions stay as they are.
  void setTexture(const std::string& fileName);
  void setSpriteFrame(SpriteFrame* frame);
  void setSpriteFrame(const std::string& frameName);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity,
            const Color3B& displayedColor) override;

 private:
  RefPtr<SpriteFrame> frame_;
};

}  // namespace engine
