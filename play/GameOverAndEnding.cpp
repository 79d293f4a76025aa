// The two ways a page can end the play: the game-over sequence and the hand-off to an
// ending.

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/StringFormat.h"
#include "engine/base/Trace.h"
#include "engine/core/SpriteFrameCache.h"
#include "native/CommonNative.h"
#include "play/PlayScene.h"

using namespace engine;

// Reached from drawQuiz on a page with status 1, which returns without clearing staging_, so on a
// page already read this sequence can still run at kFastForward.
void PlayScene::_showGameOver() {
  const std::string situation = quizData->situation;
  const int page = quizData->page;
  Trace::emit("gameover", {{"situation", Value(situation)}, {"page", Value(page)}});
  CommonNative::trackView(stringFormat("gameover_imp_%s_%d", situation.c_str(), page).c_str());
  CommonNative::trackMbgad("gameover_imp", "situation,quiz",
                           stringFormat("%s,%d", situation.c_str(), page).c_str());
  // Escape goes dead too, since its binding presses this button only while it is visible; the quit
  // question can no longer come up over the sequence.
  closeButton->setVisible(false);
  app->playSe("gameover.ogg");

  const char* frames[] = {"play_bg_gameover_0.png", "play_bg_gameover_1.png",
                          "play_bg_gameover_2.png"};
  SpriteFrameCache& cache = SpriteFrameCache::instance();
  // Each file name doubles as its frame name, and the frames must be in the cache before the
  // sprite and the animation below look them up by name.
  for (const char* frame : frames)
    cache.addSpriteFrameFromPicture(frame, Rect(0, 0, 320, 240), frame);

  Sprite* picture = Sprite::createWithSpriteFrameName(frames[0]);
  picture->setPosition(bgSprite->getPosition());
  picture->setOpacity(0);
  addChild(picture, kStageZ);
  picture->runAction(FadeIn::create(1.0));
  picture->runAction(RepeatForever::create(
      Animate::create(Animation::createWithFrameNames({frames[0], frames[1], frames[2]}, 0.1))));

  Sprite* words = Sprite::create("play_text_game_over.png");
  words->setPosition(bgSprite->getPositionX(), bgSprite->getPositionY() + 10);
  words->setOpacity(0);
  addChild(words, kStageZ);
  // The title of the next screen waits 1.0 + 1.5 = 2.5 s, or 0.25 s when hurried tenfold.
  words->runAction(
      Sequence::create({FadeIn::create(1.0), Delay::create(1.5), CallFunc::create([this] {
                          // The time scale belongs to the Director's scheduler, not to this scene,
                          // so it goes back to 1 before the next screen is asked for.
                          leaving();
                          app->showGameOver();
                        })}));
}

void PlayScene::_showEnding(Ending ending) {
  Trace::emit("ending", {{"ending", Value(static_cast<int>(ending))}});
  // Cleared from this moment, even if the player leaves before the ending scene.
  app->setClearedEnding(ending);
  const Size size = bgSprite->getContentSize();
  ColorLayer* white = ColorLayer::create(Color4B(255, 255, 255, 0), size.width, size.height);
  // The layer is placed by its lower left corner but the picture by its centre, hence the half
  // sizes: a picture 320 wide centred at x 160 puts the layer at x 0.
  white->setPosition(bgSprite->getPositionX() - size.width / 2,
                     bgSprite->getPositionY() - size.height / 2);
  // At kStageZ the white stays below the frame and page text, which are at kOverlayZ.
  addChild(white, kStageZ);
  white->runAction(
      Sequence::create({FadeIn::create(3.0), Delay::create(0.5), CallFunc::create([this, ending] {
                          leaving();
                          app->showEnding(ending);
                        })}));
}
