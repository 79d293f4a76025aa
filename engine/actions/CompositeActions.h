#pragma once
// Actions made of actions. Left-over time flows from each finished step into the next, and
// a composite stops stepping as soon as it notices it was stopped by one of its call-backs.

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// One after the other. Null members are left out (with a log line) so that one failed
// factory does not silently drop the call-backs that follow it.
class Sequence : public Action {
 public:
  static Sequence* create(std::initializer_list<Action*> actions);
  static Sequence* createWithActions(const std::vector<Action*>& actions);
  bool init(const std::vector<Action*>& actions);
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  void stop() override;
  double getDuration() const override;
  double timeUntilChange() const override;

 private:
  std::vector<RefPtr<Action>> actions_;
  size_t current_ = 0;
};

// All at once; ends with its longest member.
class Spawn : public Action {
 public:
  static Spawn* create(std::initializer_list<Action*> actions);
  static Spawn* createWithActions(const std::vector<Action*>& actions);
  bool init(const std::vector<Action*>& actions);
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  void stop() override;
  double getDuration() const override;
  double timeUntilChange() const override;

 private:
  std::vector<RefPtr<Action>> actions_;
};

// The inner action `times` times; each round starts afresh from the target's state then.
class Repeat : public Action {
 public:
  static Repeat* create(Action* action, unsigned times);
  bool init(Action* action, unsigned times);
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  void stop() override;
  double getDuration() const override;
  double timeUntilChange() const override;

 private:
  RefPtr<Action> inner_;
  unsigned times_ = 1;
  unsigned count_ = 0;
};

// The inner action again and again until stopped. A round that takes no time at all (a
// lone call-back) runs once a frame instead of looping within the frame.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(Action* action);
  bool init(Action* action);
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  void stop() override;
  double getDuration() const override { return -1.0; }
  double timeUntilChange() const override;

 private:
  RefPtr<Action> inner_;
};

}  // namespace engine
