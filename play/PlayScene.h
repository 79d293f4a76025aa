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
  // A page already read stages at this many times its speed while a finger (or Space) is
  // held on the stage, or all the time with the setting that skips read stagings.
  static constexpr float kFastForward = 10.0f;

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
  // Whether the page on the stage had been read before this visit to it.
  bool pageWasRead() const { return pageWasRead_; }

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
  // The page text and the options as the reading-comfort settings ask (high contrast,
  // larger text), read again for every page drawn.
  void applyReadingComfort();
  // The time scale the page's staging runs at: ten times while a read page stages and the
  // player holds the stage or skips read stagings, else one. Never ten once the page waits
  // for a choice, the quit question is up, or the scene is on its way out.
  void updateStagingSpeed();
  // The scene asks for another screen: back to normal speed for good.
  void leaving();

  // ---- the opening and the situation change ----
  bool openSituation(Situation situation);
  bool changeSituation(Situation situation, Step arrived = nullptr);
  void companionEnters(Situation situation, Step arrived);

 public:
  // ---- stagings shared by the page routines ----
  // A staging takes its stage directions as a struct whose members start at what the staging
  // does when a page says no more: the picture at its own size, no sound, no extra steps, the
  // usual timing; pictures, positions and sounds are the page's to give. A page sets the
  // members its directions name. `then` is the step that runs when the staging ends.

  // Where a prop goes: the item node, or the scene itself at the stage's z (it then outlives
  // every refresh of the item node).
  enum class Container { ItemNode, Scene };
  // The signs of a sign pair: the left one carries tag 99, the right one tag 100.
  enum class Signs { Left, Right, Both };

  // The hero's own moves (scripts/HeroMoves.cpp).

  // He walks off to the left and comes back in the page's place; the routine returns false.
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
  // He runs to the middle and drops out of sight downwards; the text once he is gone.
  void dashAway();
  // He sinks below the stage and comes back dressed differently.
  struct ChangeOfClothes {
    std::string heroImage;  // his new clothes
    float seconds = 0.6f;   // down, and again back up
    Step whileBelow;        // extra steps before he comes back
  };
  void changeOfClothes(const ChangeOfClothes& change, Step then);

  // Props and figures coming onto the stage (scripts/PropEntrances.cpp). Offsets are from the
  // stage's middle (W / 2, H / 2).

  // It slides in from beyond the left edge and stops left of the hero; tag 99, item node.
  struct EdgeEntrance {
    std::string picture;
    float aboveCentre = 0.0f;       // the height of its path
    float stopLeftOfCentre = 0.0f;  // where it stops
    float scale = 1.0f;
    bool refreshFirst = false;  // a fresh item node (z 2) before it comes
  };
  void edgeEntrance(const EdgeEntrance& entrance, Step then);
  // It walks in from the left at the hero's height and stops beside him; tag 99, item node.
  struct WalkerEntrance {
    std::string picture;
    float stopLeftOfCentre = 0.0f;
    float scale = 1.0f;
    std::string sound;  // as it sets off
  };
  void walkerEntrance(const WalkerEntrance& walker, Step then);
  // It rises from below the stage line straight up to its place; item node.
  struct PopUp {
    std::string picture;
    engine::Vec2 from;  // in scene coordinates
    float toY = 0.0f;
    float seconds = 0.3f;
    float scale = 1.0f;
    int tag = kPropTag;
  };
  void popUp(const PopUp& rise, Step then);
  // Two signs rise on either side of the hero, a choice between two places ("get.ogg").
  struct SignPairRise {
    std::string leftPicture;
    std::string rightPicture;
    float toY = 0.0f;
    float seconds = 0.3f;
    Signs textWhenUp = Signs::Both;  // whose arrival sets the page text
    bool textAtOnce = false;         // the text also as they start rising
  };
  void signPairRise(const SignPairRise& signs);
  // The signs sink back; a sign that is not there is left out. Nothing waits for it.
  void signPairSink(Signs which);
  // The prop a page acts on. A missing one (the page was reached without the page that
  // places it) is reported, and the caller goes on without it.
  engine::Sprite* propOrReport(int tag, const char* what);
  void addProp(engine::Node* sprite, Container container);

  // What strikes the hero and knocks him down (scripts/KnockDowns.cpp).

  // It flies in from the left, spinning, and strikes him.
  struct ThrownObject {
    std::string picture;
    float scale = 1.0f;
    Container container = Container::ItemNode;
    std::string arrivalSound;
    bool leavesBlood = false;  // a blood mark where it strikes, in the same container
  };
  void thrownObject(const ThrownObject& thrown, Step then);
  // It drops onto his head, and the page text follows.
  struct FallingObject {
    std::string picture;
    Container container = Container::ItemNode;
    float landsAboveHero = 80.0f;  // where the drop ends, over the hero's centre
    std::string startSound;
    std::string impactSound;
    std::string heroImage;   // his picture once hit; "" = keep
    float textAfter = 0.5f;  // seconds from the impact to the text
  };
  void fallingObject(const FallingObject& falling);
  // A blood mark beside the hero's head.
  void bloodMark(Container container);
  // It rushes in from the left into him and throws him down ("chara_3.png"); tag 99, item
  // node; the text when it reaches his place.
  struct Charge {
    std::string picture;
    float aboveCentre = 0.0f;  // the height of its path over the stage's middle
    float scale = 1.0f;
    bool refreshFirst = false;  // a fresh item node (z 2) before it comes
  };
  void charge(const Charge& charger);
  // The prop placed earlier (tag 99) is flung at the viewer, growing, as he falls; returns the
  // redraw flag (true).
  struct BlowAway {
    std::string propPicture;  // "" = keep
    engine::Vec2 propMovesBy;
    std::string heroImage;  // his picture as he falls
  };
  bool blowAway(const BlowAway& blow);
  // The figure placed earlier (tag 99) leaps at him and pushes him aside; returns true.
  bool lunge();
  // A prop buzzes, a bomb swells over the stage and he falls.
  struct BuzzAndBlast {
    engine::Node* buzzing = nullptr;
    engine::Vec2 base;      // where it buzzes about
    engine::Vec2 bombAt;    // the bomb's centre
    std::string heroImage;  // his picture as he falls
  };
  void buzzAndBlast(const BuzzAndBlast& blast);

  // What happens to the whole stage and its pacing (scripts/StageEffects.cpp).

  // A colour layer fades in over the scene picture, holds while `middle` changes the stage
  // behind it, and fades out again; then `end`.
  struct FadeInterlude {
    engine::Color3B colour;
    std::string sound;  // as it starts
    Step middle;        // once the stage is hidden
  };
  void fadeInterlude(const FadeInterlude& interlude, Step end);
  // The sprite shakes until it is taken off the stage.
  void tremble(engine::Node* sprite);
  // The page text, `wait` seconds from now.
  void delayedPageText(float wait);

  // shibuya's penalty: the pitch, its goal and keeper, and the shot 0.7 s later.
  void penaltyPitch(Step shot);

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
  bool pageWasRead_ = false;
  bool staging_ = false;  // the page's staging runs: its options are not up yet
  bool holding_ = false;  // a finger on the stage, or Space, is down
  bool askingToQuit_ = false;
  bool leaving_ = false;
  bool fast_ = false;  // this scene set the time scale to kFastForward
};
