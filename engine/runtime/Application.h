#pragma once
// The application object the game derives from. The backend (window, headless runner or the
// phone's activity) calls these steps; there is one application per process.

namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Sets up the display and runs the first scene. False ends the program.
  virtual bool applicationDidFinishLaunching() = 0;
  // The app went out of sight (window minimised, phone's home button).
  virtual void applicationDidEnterBackground() = 0;
  // The app is back in sight.
  virtual void applicationWillEnterForeground() = 0;
  // The process is about to end (window closed): keep what must be kept.
  virtual void applicationWillTerminate() {}

  // The application made last, or nullptr.
  static Application* getInstance();

 private:
  Application* previous_;
};

}  // namespace engine
