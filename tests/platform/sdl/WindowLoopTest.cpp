// The window's turns under a real display (Xvfb in the tests): keys go to the director or to
// the window's own fullscreen switch, the mouse is the finger, window states are background
// and foreground, the letter-box follows every change of size, the icon loads, and closing
// the window ends the loop once. Events are pushed into SDL's queue and one turn handles them.

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlWindowLoop.h"
#include "engine/backend/sdl/gpu/GpuDrawing.h"
#include "engine/core/FocusGroup.h"
#include "engine/core/Touch.h"
#include "engine/runtime/Application.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Drives a real window loop by hand: a test pushes made-up SDL events, takes one turn of the loop
// and compares what came out. The fixture opens the window, starts a scene with key bindings and a
// touch listener, and builds the loop last, on top of the backend. Results gather in three lists,
// the keys delivered, the touches seen and the application's steps, while fullscreen state and
// letter-box are read from the backend and the director. Whoever replaces the window must drop the
// loop before the backend.
constexpr float kDesignWidth = 320.0f;
constexpr float kDesignHeight = 568.0f;

// Writes the life-cycle calls down in order instead of setting flags, so a call that comes twice
// or in the wrong order shows in the comparison.
class RecordingApplication : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { steps.push_back("background"); }
  void applicationWillEnterForeground() override { steps.push_back("foreground"); }
  void applicationWillTerminate() override { steps.push_back("terminate"); }

  std::vector<std::string> steps;
};

// The scancode is looked up from the key code, so both describe the same key. The window ID is
// left for turn() to fill in.
SDL_Event keyEvent(Uint32 type, SDL_Keycode code, Uint16 mod, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = code;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
  event.key.keysym.mod = mod;
  return event;
}
// Modifiers must be given with each event: pushing a press of Alt does not change SDL's own
// keyboard state, so a Return meant as Alt+Return has to carry KMOD_LALT itself.
SDL_Event press(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
  return keyEvent(SDL_KEYDOWN, code, mod);
}
// Auto-repeat is a further key-down with the repeat mark set and no key-up between.
SDL_Event held(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
  return keyEvent(SDL_KEYDOWN, code, mod, true);
}
SDL_Event release(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
  return keyEvent(SDL_KEYUP, code, mod);
}

// Carries no window ID, since the parameter tables are built before a test has opened its window;
// turn() puts it in.
SDL_Event windowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// x and y are window coordinates counted from the top left, unlike the design coordinates the
// touches are checked in.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.type = type;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// The event's button state stays 0, so the event does not say that a button is held. That a move
// is a drag has to follow from the press pushed before it.
SDL_Event mouseMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

class WindowLoopTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // TearDown still runs after a skip, so it has to cope with a null loop, a null backend and an
    // empty folder path.
    if (!engine::SdlBackend::hasDisplay()) GTEST_SKIP() << "no display to open a window on";
    // SDL's queue belongs to the whole process: events left over from an earlier test would
    // otherwise be handled by this window's first turn.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // The process ID keeps test programs running side by side out of each other's files.
    folder = fs::temp_directory_path() / ("pathfork-window-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string error;
    backend = SdlBackend::createWindow(
        "Window test", Size(kDesignWidth, kDesignHeight),
        [this](const std::string& name) {
          // The folder is looked into at the time of the call, so a picture that a test writes
          // after SetUp is found too.
          const fs::path path = folder / name;
          return fs::exists(path) ? path.string() : std::string();
        },
        &error);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the backend
    // without checking it.
    ASSERT_NE(backend, nullptr) << error;
    director()->setDesignResolutionSize(kDesignWidth, kDesignHeight);

    Layer* layer = startScene();
    // The game's side of the keyboard: Return and F11 bound, every other key written down.
    FocusGroup* keys = FocusGroup::create();
    keys->bindKey(
        Key::Return, [this] { delivered.push_back("press Return"); },
        [this] { delivered.push_back("release Return"); });
    // Bound although the window takes F11 for itself: should the key slip through to the game, a
    // line appears in the list and the rows that expect an empty one fail.
    keys->bindKey(
        Key::F11, [this] { delivered.push_back("press F11"); },
        [this] { delivered.push_back("release F11"); });
    // Flags are added in the fixed order shift, alt, ctrl, which the expected texts must follow,
    // as in "other M alt ctrl".
    keys->setOtherKeys([this](const KeyEvent& key) {
      delivered.push_back(std::string("other ") + keyName(key.key) + (key.shift ? " shift" : "") +
                          (key.alt ? " alt" : "") + (key.ctrl ? " ctrl" : ""));
    });
    layer->setFocusGroup(keys);
    TouchListener* finger = TouchListener::create();
    finger->onTouchBegan = [this](const Touch& touch) {
      touches.push_back({"began", touch.location});
      return true;
    };
    finger->onTouchMoved = [this](const Touch& touch) {
      touches.push_back({"moved", touch.location});
    };
    finger->onTouchEnded = [this](const Touch& touch) {
      touches.push_back({"ended", touch.location});
    };
    layer->addTouchListener(finger);

    // Comes after the backend and the scene, because it is built on the one and its first turn
    // already runs the other.
    loop = std::make_unique<SdlWindowLoop>(*backend, application);
    turn();  // the window's own start-up events
    delivered.clear();
  }

  void TearDown() override {
    // The loop goes first, as it was built on the backend that the next line destroys.
    loop.reset();
    backend.reset();
    if (!folder.empty()) fs::remove_all(folder);
    EngineTest::TearDown();
  }

  // Queues the events in order and handles them in a single turn. A failed ASSERT leaves only this
  // helper, not the test that called it, so the test's later checks still run.
  void turn(const std::vector<SDL_Event>& events = {}) {
    // Taken by value, because the window ID and timestamp are written into the event while the
    // parameter tables are const.
    for (SDL_Event event : events) {
      event.common.timestamp = SDL_GetTicks();
      if (event.type == SDL_WINDOWEVENT) event.window.windowID = SDL_GetWindowID(window());
      if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
        event.key.windowID = SDL_GetWindowID(window());
      // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
      // number on an error, so only 1 will do.
      ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // A step that returns false means the loop has closed. Tests that expect this call step()
    // directly.
    ASSERT_TRUE(loop->step(false));
  }

  // Turns until the director has run one more frame. Paced here, not by the loop's own
  // sleep: a still scene would let the loop sleep until input.
  void nextFrame() {
    const unsigned long before = director()->getTotalFrames();
    // At most 200 turns with a pause of a millisecond or more between them, so a director that
    // never comes to its next frame fails the test instead of hanging it.
    for (int turns = 0; turns < 200 && director()->getTotalFrames() == before; ++turns) {
      ASSERT_TRUE(loop->step(false));
      if (director()->getTotalFrames() == before) SDL_Delay(1);
    }
    ASSERT_GT(director()->getTotalFrames(), before) << "no frame came due";
  }

  SDL_Window* window() const { return backend->sdlWindow(); }

  // Asks the renderer and not the window, since the output in pixels can be larger than the
  // window's size on a high-density display.
  Size rendererSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(backend->sdlRenderer(), &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
  }

  // The view maps the design area onto the window as it is now: all of it visible, as large
  // as fits, centred.
  void expectLetterBoxFitsTheWindow() {
    const Size pixels = rendererSize();
    const View& view = director()->getView();
    EXPECT_EQ(view.getFrameSize().width, pixels.width);
    EXPECT_EQ(view.getFrameSize().height, pixels.height);
    // The tighter side decides. At 900 x 500 the ratios are 2.81 and 0.88, so the scale is 0.88,
    // the box about 282 x 500 and the border on either side about 309 pixels. The half pixel of
    // tolerance below leaves room for rounding.
    const float scale = std::min(pixels.width / kDesignWidth, pixels.height / kDesignHeight);
    const Rect box = view.getViewportInPixels();
    EXPECT_NEAR(box.size.width, kDesignWidth * scale, 0.5f);
    EXPECT_NEAR(box.size.height, kDesignHeight * scale, 0.5f);
    EXPECT_NEAR(box.origin.x, (pixels.width - box.size.width) / 2, 0.5f);
    EXPECT_NEAR(box.origin.y, (pixels.height - box.size.height) / 2, 0.5f);
  }

  size_t warnings() const { return trace.ofKind("warn").size(); }

  struct TouchSeen {
    std::string phase;
    // In design units with y going up, as the expected values in the mouse test show.
    Vec2 location;
  };

  fs::path folder;
  std::unique_ptr<SdlBackend> backend;
  RecordingApplication application;
  std::unique_ptr<SdlWindowLoop> loop;
  std::vector<std::string> delivered;
  std::vector<TouchSeen> touches;
};

struct KeyCase {
  const char* name;
  std::vector<SDL_Event> events;
  bool fullscreen;                     // afterwards
  // Empty where the window must keep the keys to itself, so these rows test the swallowing as much
  // as the switching.
  std::vector<std::string> delivered;  // what the game's keyboard side saw
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowKeys : public WindowLoopTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WindowKeys, GoToTheGameOrSwitchFullscreen) {
  const KeyCase& c = GetParam();
  // The expected end state of a row counts from a window that is not fullscreen, so one that
  // starts otherwise would turn the results round.
  ASSERT_FALSE(backend->isFullscreen());
  // The row's whole sequence goes through one turn, so a switch on and off again has to work
  // within it.
  turn(c.events);
  EXPECT_EQ(backend->isFullscreen(), c.fullscreen);
  const Uint32 flags = SDL_GetWindowFlags(window());
  // SDL_WINDOW_FULLSCREEN_DESKTOP is more than one bit and contains SDL_WINDOW_FULLSCREEN. Testing
  // for non-zero would let a real change of video mode pass, hence the comparison with the full
  // mask.
  EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP, c.fullscreen)
      << "the window's fullscreen is the desktop's, not a change of video mode";
  EXPECT_EQ(delivered, c.delivered);
  // The switch changes the window's size, and the view must have followed by the end of the same
  // turn.
  expectLetterBoxFitsTheWindow();
}

const std::vector<std::string> kReturnPressed = {"press Return", "release Return"};

// A key press that switched the window belongs to the window until its release. In the row where
// Alt is let go first, the repeat and the release of Return arrive without a modifier and still
// must not reach the game; a fresh Return after a finished Alt+Return must. In the last row the
// modifiers leave no line of their own, and the release of A adds none.
INSTANTIATE_TEST_SUITE_P(
    Window, WindowKeys,
    ::testing::Values(
        KeyCase{"F11EntersFullscreen", {press(SDLK_F11), release(SDLK_F11)}, true, {}},
        KeyCase{"F11AgainLeavesIt",
                {press(SDLK_F11), release(SDLK_F11), press(SDLK_F11), release(SDLK_F11)},
                false,
                {}},
        KeyCase{"F11HeldDownSwitchesOnce",
                {press(SDLK_F11), held(SDLK_F11), held(SDLK_F11), release(SDLK_F11)},
                true,
                {}},
        KeyCase{"AltReturnEntersFullscreen",
                {press(SDLK_LALT, KMOD_LALT), press(SDLK_RETURN, KMOD_LALT),
                 release(SDLK_RETURN, KMOD_LALT), release(SDLK_LALT)},
                true,
                {}},
        KeyCase{"AltReturnAgainLeavesIt",
                {press(SDLK_LALT, KMOD_LALT), press(SDLK_RETURN, KMOD_LALT),
                 release(SDLK_RETURN, KMOD_LALT), press(SDLK_RETURN, KMOD_LALT),
                 release(SDLK_RETURN, KMOD_LALT), release(SDLK_LALT)},
                false,
                {}},
        KeyCase{"RightAltWithTheKeypadEnterToo",
                {press(SDLK_RALT, KMOD_RALT), press(SDLK_KP_ENTER, KMOD_RALT),
                 release(SDLK_KP_ENTER, KMOD_RALT), release(SDLK_RALT)},
                true,
                {}},
        KeyCase{"AltLetGoBeforeReturnLeavesNoReturnBehind",
                {press(SDLK_LALT, KMOD_LALT), press(SDLK_RETURN, KMOD_LALT), release(SDLK_LALT),
                 held(SDLK_RETURN), release(SDLK_RETURN)},
                true,
                {}},
        KeyCase{"ReturnAloneIsTheGames",
                {press(SDLK_RETURN), release(SDLK_RETURN)},
                false,
                kReturnPressed},
        KeyCase{"KeypadEnterIsTheGamesReturn",
                {press(SDLK_KP_ENTER), release(SDLK_KP_ENTER)},
                false,
                kReturnPressed},
        KeyCase{"CtrlReturnIsTheGames",
                {press(SDLK_LCTRL, KMOD_LCTRL), press(SDLK_RETURN, KMOD_LCTRL),
                 release(SDLK_RETURN, KMOD_LCTRL), release(SDLK_LCTRL)},
                false,
                kReturnPressed},
        KeyCase{"ReturnAfterAltReturnIsTheGamesAgain",
                {press(SDLK_LALT, KMOD_LALT), press(SDLK_RETURN, KMOD_LALT),
                 release(SDLK_RETURN, KMOD_LALT), release(SDLK_LALT), press(SDLK_RETURN),
                 release(SDLK_RETURN)},
                true,
                kReturnPressed},
        KeyCase{"ModifiersArriveWithTheKeyNotOnTheirOwn",
                {press(SDLK_LSHIFT, KMOD_LSHIFT), press(SDLK_a, KMOD_LSHIFT),
                 release(SDLK_a, KMOD_LSHIFT), release(SDLK_LSHIFT), press(SDLK_RCTRL, KMOD_RCTRL),
                 press(SDLK_m, KMOD_RCTRL | KMOD_RALT)},
                false,
                {"other A shift", "other M alt ctrl"}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

struct SizeCase {
  const char* name;
  int width, height;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowResize : public WindowLoopTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WindowResize, TheLetterBoxFollowsTheNewSize) {
  const SizeCase& c = GetParam();
  SDL_SetWindowSize(window(), c.width, c.height);
  turn();
  const Size pixels = rendererSize();
  // Stops here if the display kept another size, because the letter-box check would then pass or
  // fail for a shape the row does not mean.
  ASSERT_EQ(pixels.width, c.width) << "the display did not resize the window";
  ASSERT_EQ(pixels.height, c.height);
  expectLetterBoxFitsTheWindow();
}

// Worked through: 300 x 800 gives ratios of 0.94 and 1.41, so the box is 300 x 532.5 with about
// 134 pixels above and below. 640 x 1136 is twice the design on both sides and leaves no border.
INSTANTIATE_TEST_SUITE_P(Window, WindowResize,
                         ::testing::Values(SizeCase{"WideBordersLeftAndRight", 900, 500},
                                           SizeCase{"TallBordersAboveAndBelow", 300, 800},
                                           SizeCase{"TheDesignShapeNoBorders", 640, 1136}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(WindowLoopTest, TheLeftButtonIsTheFingerInAWindowAndInFullscreen) {
  for (const bool fullscreen : {false, true}) {
    SCOPED_TRACE(fullscreen ? "fullscreen" : "window");
    backend->setFullscreen(fullscreen);
    turn();
    // Drops the touches of the first pass, so the count of three below holds for the second pass
    // as well.
    touches.clear();
    int width = 0, height = 0;
    // Read after the switch and its turn, since the mouse positions are fractions of the window's
    // present size.
    SDL_GetWindowSize(window(), &width, &height);
    // The design area fills the height of a portrait window and of a landscape screen, so
    // a quarter of the way down is three quarters of the way up the design.
    turn({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, width / 2, height / 2),
          mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, width / 2, height / 2),
          mouseMotion(width / 2, height / 4),
          mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, width / 2, height / 2),
          mouseMotion(width / 2, height / 4),
          mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, width / 2, height / 4),
          mouseMotion(width / 2, height / 2)});
    // Seven events go in and three touches come out. It is an ASSERT because the loop below
    // indexes the list up to 2.
    ASSERT_EQ(touches.size(), 3u) << "a right click or a move with no button held is no touch";
    const char* phases[] = {"began", "moved", "ended"};
    // Half of 568 is 284; a quarter of the way down is 568 x 3/4 = 426. The touch ends where the
    // button was released, and the move after that adds nothing.
    const Vec2 at[] = {Vec2(160, 284), Vec2(160, 426), Vec2(160, 426)};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(touches[i].phase, phases[i]);
      // One unit of tolerance covers the whole-number halves and quarters of the window's size.
      EXPECT_NEAR(touches[i].location.x, at[i].x, 1.0f) << phases[i];
      EXPECT_NEAR(touches[i].location.y, at[i].y, 1.0f) << phases[i];
    }
  }
}

struct StateCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> steps;
};

void PrintTo(const StateCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowStates : public WindowLoopTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(WindowStates, AreTheApplicationsBackgroundAndForeground) {
  const StateCase& c = GetParam();
  turn(c.events);
  // Compares the whole list, so an extra or repeated call fails just as a missing one does.
  EXPECT_EQ(application.steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowStates,
    ::testing::Values(
        StateCase{"MinimisedThenRestored",
                  {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
                  {"background", "foreground"}},
        StateCase{"MinimisedTwiceIsOneBackground",
                  {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_MINIMIZED)},
                  {"background"}},
        StateCase{
            "RestoredWithoutMinimisingIsNothing", {windowEvent(SDL_WINDOWEVENT_RESTORED)}, {}},
        StateCase{"ThePhonesBackgroundToo",
                  {[] {
                     // Not a window event, so windowEvent() cannot make it. The restore that
                     // follows must still end this background, which means both kinds of event
                     // have to lead to one shared state.
                     SDL_Event event{};
                     event.type = SDL_APP_WILLENTERBACKGROUND;
                     return event;
                   }(),
                   windowEvent(SDL_WINDOWEVENT_RESTORED)},
                  {"background", "foreground"}}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(WindowLoopTest, ClosingTheWindowEndsTheLoopAndTerminatesOnce) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Pushed directly, because turn() asserts that the loop goes on.
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_FALSE(loop->step(false));
  EXPECT_TRUE(loop->isClosed());
  // A turn after the end must again answer false and must not terminate the application a second
  // time; the list below would show it.
  EXPECT_FALSE(loop->step(false));
  EXPECT_EQ(application.steps, std::vector<std::string>{"terminate"});
}

TEST_F(WindowLoopTest, AStillSceneIsDrawnOnceAndAgainWhenTheWindowIsExposed) {
  nextFrame();
  // Two counters are at work: total frames go up with each frame the director runs, drawn frames
  // only when a picture was made.
  const unsigned long drawn = director()->getDrawnFrames();
  ASSERT_GT(drawn, 0u);
  // Two more frames are run, so the unchanged count means that drawing was left out and not that
  // no frame came due.
  nextFrame();
  nextFrame();
  EXPECT_EQ(director()->getDrawnFrames(), drawn) << "nothing moved";
  turn({windowEvent(SDL_WINDOWEVENT_EXPOSED)});
  nextFrame();
  EXPECT_EQ(director()->getDrawnFrames(), drawn + 1) << "uncovered, the window needs its picture";
}

// While only a delay runs, the loop sleeps through it instead of turning at the frame rate,
// and the stretch it slept is story time: the call-back comes when the delay says.
TEST_F(WindowLoopTest, AQuietStretchIsSleptThroughAndKeepsItsTime) {
  // Gets the first frame out of the way, so neither its drawing nor its time falls into the
  // measured stretch.
  nextFrame();
  const double start = director()->getTotalTime();
  const unsigned long framesBefore = director()->getTotalFrames();
  // A negative time stands for "not called yet" and is what the loop below waits on.
  double calledAt = -1.0;
  Node* timer = Node::create();
  director()->getRunningScene()->addChild(timer);
  timer->runAction(Sequence::create(
      {Delay::create(0.3), CallFunc::create([&] { calledAt = director()->getTotalTime(); })}));
  // step(true) lets the loop sleep, unlike the other tests' turns. The limit of 100 turns ends the
  // test if the delay never does.
  for (int turns = 0; turns < 100 && calledAt < 0.0; ++turns)
    ASSERT_TRUE(loop->step(true));
  ASSERT_GE(calledAt, 0.0) << "the delay never ended";
  // The call-back can only come on a frame, so it may be up to one frame late; the 0.01 allows for
  // the wake-up itself.
  EXPECT_NEAR(calledAt - start, 0.3, kFrame + 0.01);
  // 18 at the frame rate; a sleeping loop needs the frame that starts the delay, the one that
  // ends it, and maybe one more for a wake-up that came a hair early.
  EXPECT_LE(director()->getTotalFrames() - framesBefore, 4u);
}

// A task posted by another thread (an HTTP answer) wakes a sleeping loop through SDL's queue.
TEST_F(WindowLoopTest, ATaskPostedFromAnotherThreadWakesTheLoop) {
  // Empties the queue first, so an event found after the post can be put down to the post.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  ASSERT_FALSE(SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT));
  bool ran = false;
  std::thread poster([&] { director()->getTaskQueue().post([&] { ran = true; }); });
  // Joined before anything is checked. The other thread only posts; the task itself runs in
  // nextFrame() on this thread, so the plain bool needs no lock.
  poster.join();
  EXPECT_TRUE(SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT));
  // Zero means due at once: a posted task must not wait for the scene's next change.
  EXPECT_EQ(director()->timeUntilNextFrame(), 0.0);
  nextFrame();
  EXPECT_TRUE(ran);
}

TEST_F(WindowLoopTest, TheIconIsAPictureOfThePackageAndAMissingOneOnlyWarns) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 34, 164, 255, 255));
  ASSERT_EQ(IMG_SavePNG(picture, (folder / "icon.png").c_str()), 0);
  SDL_FreeSurface(picture);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the backend reads it.
  std::ofstream(folder / "broken.png") << "not a picture";

  EXPECT_TRUE(backend->setWindowIcon("icon.png"));
  // The counts add up from here: 0 after the good icon, 1 after the absent one, 2 after the
  // unreadable one, so each failure gives exactly one warning.
  EXPECT_EQ(warnings(), 0u);
  EXPECT_FALSE(backend->setWindowIcon("absent.png"));
  EXPECT_EQ(warnings(), 1u);
  EXPECT_FALSE(backend->setWindowIcon("broken.png"));
  EXPECT_EQ(warnings(), 2u);
  turn();  // the window plays on
}

TEST_F(WindowLoopTest, AWindowMadeFullscreenStartsLetterBoxedOnTheWholeScreen) {
  // Replaces the window from SetUp, loop before backend, because fullscreen is asked for here when
  // the window is created and not switched on later.
  loop.reset();
  backend.reset();
  std::string error;
  SdlWindowOptions options;
  options.fullscreen = true;
  backend = SdlBackend::createWindow(
      "Window test", Size(kDesignWidth, kDesignHeight), [](const std::string&) { return ""; },
      &error, options);
  ASSERT_NE(backend, nullptr) << error;
  loop = std::make_unique<SdlWindowLoop>(*backend, application);
  turn();
  EXPECT_TRUE(backend->isFullscreen());
  SDL_DisplayMode screen;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &screen), 0);
  int width = 0, height = 0;
  SDL_GetWindowSize(window(), &width, &height);
  // Checked against the desktop's size, so a window that only carries the fullscreen flag without
  // covering the screen fails.
  EXPECT_EQ(width, screen.w);
  EXPECT_EQ(height, screen.h);
  expectLetterBoxFitsTheWindow();
}

// Left to choose, a window on a display without GPU drawing (Xvfb has no DRI) draws with SDL's
// software renderer, not with GL on Mesa's software rasteriser; asked for, it gets either.
TEST_F(WindowLoopTest, TheWindowDrawsInSoftwareWhereTheDisplayHasNoGpu) {
  const std::optional<bool> gpu = displayOffersGpuDrawing();
  // An empty optional means that the question could not be answered, which is kept apart from "no
  // GPU" and would make the first row below meaningless.
  ASSERT_TRUE(gpu.has_value()) << "an X11 display can be asked";
  struct Case {
    WindowRenderer asked;
    bool software;
  };
  // Only the automatic choice depends on the display: with no GPU drawing it expects software,
  // otherwise not. The two explicit choices must be honoured on either kind of display.
  for (const Case& c : {Case{WindowRenderer::Automatic, !*gpu}, Case{WindowRenderer::Gpu, false},
                        Case{WindowRenderer::Software, true}}) {
    loop.reset();
    // The old window goes before the next is made, so only one exists at a time. No loop is built
    // in between, as just the renderer's name is looked at.
    backend.reset();
    std::string error;
    SdlWindowOptions options;
    options.renderer = c.asked;
    backend = SdlBackend::createWindow(
        "Window test", Size(kDesignWidth, kDesignHeight), [](const std::string&) { return ""; },
        &error, options);
    ASSERT_NE(backend, nullptr) << error;
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(backend->sdlRenderer(), &info), 0);
    // SDL's own software renderer reports itself as "software", while GL on Mesa's rasteriser
    // still goes by a GL name; that is how the two are told apart.
    EXPECT_EQ(std::string(info.name) == "software", c.software) << info.name;
  }
  loop = std::make_unique<SdlWindowLoop>(*backend, application);
}

}  // namespace
}  // namespace engine::testing
