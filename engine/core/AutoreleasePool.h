#pragma once
// The pool that holds the creators' references of auto-released objects until the director
// drains it at the end of the frame. One pool for the whole engine, main thread only.

#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
 public:
  static AutoreleasePool& instance();

  void add(Ref* object);
  // Releases every object added so far. Objects auto-released while draining (a destructor
  // that creates something) are released too before drain returns.
  void drain();
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

}  // namespace engine
