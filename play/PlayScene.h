#pragma once
// The screen on which the story is played: the scene picture with the hero in it, the page
// text, two option buttons and a close button. Every page passes through drawSituation,
// which runs the page's staged routine (or draws the page at once); routines end in
// drawQuiz, in the game-over sequence or in an ending.
//
// Continuations of a page (the call-backs its staging schedules) belong to that page: they
// are dropped once another page has been loaded, so a late call-back can never draw or
// clear the stage of the page that follows (see `then`).

#include <functional>
#include <string>

#include "app/AbstractScene.h"
#include "engine/actions/InstantActions.h"
#include "engine/core/Sprite.h"
#include "story/QuizData.h"
#include "widgets/AlertNodeDelegate.h"
#include "widgets/UIButtonOption.h"

namespace engine {
class Label;
}

// The hero's stage positions.
enum CharaPostion {
  kCharaCenter = 0,
  kCharaOffLeft = 1,
  kCharaOffRight = 2,
  kCharaBottom = 3,
  kCharaStand = 4
};

class PlayScene : public AbstractScene, public AlertNodeDelegate {
 public:
  using Step = std::function<void()>;
  using Routine = bool (PlayScene::*)();

  static constexpr int kTitleTextTag = 50;
  static constexpr int kPropTag = 99;
  static constexpr int kSecondPropTag = 100;
  static constexpr int kKeeperTag = 101;
  static constexpr int kTitleCardTag = 103;
  static constexpr int kOverlayZ = 99;
  static constexpr int kStageZ = 3;

  static engine::Scene* createScene();
  ~PlayScene() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void onAlertClick(int alertTag, int buttonTag) override;

  // ---- page flow ----
  void setQuiz(const std::string& situation, int page);
  void drawSituation();
  void drawQuiz();
  void onClickA();
  void onClickB();
  void onClickTitle();
  void onClickRetry();
  QuizData* getQuizData() const { return quizData.get(); }

  // The routine of a page and the redraw flag it returns, from the one routine table;
  // nullptr when the page is drawn directly.
  struct PageRoutine {
    const char* situation;
    int page;
    Routine routine;
    bool redraw;
  };
  static const PageRoutine* findRoutine(const std::string& situation, int page);
  static const std::vector<PageRoutine>& routineTable();

  // ---- stage toolkit ----
  engine::Vec2 _getCharaPosiotion(int position) const;
  void _charaIn(float duration, engine::Action* callback = nullptr);
  void _charaOutLeft(float duration, engine::Action* callback = nullptr);
  void _charaOutBottom(float duration, engine::Action* callback = nullptr);
  void _charaOutRotation(float duration, const std::string& picture);
  void _charaArrested(const std::string& picture);
  void reDrawBg();
  void _refreshItemNode(int z);

  // ---- title card, game over, ending ----
  void _showTitle(const std::string& text, engine::Action* callback, bool fade, float duration);
  void _hideTitle(engine::Action* callback);
  void _showGameOver();
  void _showEnding(Ending ending);

  // A call-back that runs `step` only while the page that scheduled it is still the current
  // one. Every continuation of a page's staging is made with it.
  engine::CallFunc* then(Step step);

  // The stage as the page routines (and their helpers in each situation's unit) see it.
  engine::Sprite* hero() const { return charaSprite.get(); }
  engine::Node* items() const { return itemNode.get(); }
  engine::Sprite* background() const { return bgSprite.get(); }
  const engine::Size& stageSize() const { return winSize; }
  GameApp* game() const { return app; }
  float hx() const { return charaSprite->getPositionX(); }
  float hy() const { return charaSprite->getPositionY(); }
  void heroImage(const std::string& picture) { charaSprite->setTexture(picture); }

 private:
  void moveHero(float duration, const engine::Vec2& target, engine::Action* callback);
  // Disables both options and loads the chosen page 0.1 s later (after the button's pulse).
  void choose(int option);
  // Decides, once per loaded page, which of its two options may be followed; an option whose
  // target is no situation of the story or no page of its file is reported and stays shut.
  void checkOptions();
  void showOption(UIButtonOption* button, int option);

  // ---- the opening and the situation change ----
  bool openSituation(Situation situation);
  bool changeSituation(Situation situation, Step arrived = nullptr);
  void companionEnters(Situation situation, Step arrived);

 public:
  // ---- stagings shared by the page routines ----
  enum class Container { ItemNode, Scene };
  struct SceneChange {
    std::string heroImage;  // "" = keep
    int refreshZ = 0;       // 0 = keep the item node
    Step whileAway;         // extra steps as the hero leaves
    bool walkIn = true;     // else walk to the centre
    float centreSeconds = 0.0f;
    float centrePause = 0.0f;
  };
  void sceneChange(const SceneChange& change, Step then);
  // The situation change, with the page's own step once the hero is back (drawQuiz when
  // none is given, after the companion where the situation has one).
  void titleReplay(Situation situation, Step then);
  void thrownObject(const std::string& image, float scale, Container container,
                    const std::string& arrivalSound, bool bloodMark, Step then);
  void fallingObject(const std::string& image, Container container, float dropOffset,
                     const std::string& startSound, const std::string& impactSound,
                     const std::string& picture, float wait);
  enum class RiseEnds { A, B, Both };
  void signPairRise(const std::string& imageA, const std::string& imageB, float targetY,
                    float duration, RiseEnds ends, bool drawAtOnce);
  void signPairSink(bool sink99, bool sink100);
  void walkerEntrance(const std::string& image, float scale, float stopX, const std::string& sound,
                      Step then);
  void tremble(engine::Node* sprite);
  void buzzAndBlast(engine::Node* buzzing, const engine::Vec2& base, const engine::Vec2& bomb,
                    const std::string& picture);
  void fadeInterlude(const engine::Color3B& colour, const std::string& sound, Step middle,
                     Step end);
  void delayedPageText(float wait);
  void bloodMark(Container container);
  void edgeEntrance(const std::string& image, float dy, float scale, float dx, bool refresh,
                    Step then);
  void charge(const std::string& image, float dy, float scale, bool refresh);
  void popUp(const std::string& image, const engine::Vec2& start, float scale, int tag,
             float targetY, float duration, Step then);
  void dashAway();
  bool blowAway(const std::string& newPicture, float dx, float dy, const std::string& picture);
  bool lunge();
  void changeOfClothes(float duration, const std::string& picture, Step extra, Step then);
  // shibuya's penalty: the pitch, its goal and keeper, and the shot 0.7 s later.
  void penaltyPitch(Step shot);

  // The prop a page acts on. A missing one (the page was reached without the page that
  // places it) is reported, and the caller goes on without it.
  engine::Sprite* propOrReport(int tag, const char* what);
  void addProp(engine::Node* sprite, Container container);
  Step drawQuizStep() {
    return [this] { drawQuiz(); };
  }

  // ---- page routines ----
#define PAGE(situation, page, routine, redraw) bool routine();
#include "play/scripts/AllPages.inc"
#undef PAGE

 private:
  engine::RefPtr<engine::Label> quizLabel;
  engine::RefPtr<UIButtonOption> optionA;
  engine::RefPtr<UIButtonOption> optionB;
  engine::RefPtr<UIButtonOption> closeButton;
  engine::RefPtr<engine::Sprite> bgSprite;
  engine::RefPtr<engine::Sprite> charaSprite;
  engine::RefPtr<QuizData> quizData;
  engine::RefPtr<engine::Node> itemNode;
  unsigned long pageSerial_ = 0;
  bool optionOpen_[2] = {false, false};
};
