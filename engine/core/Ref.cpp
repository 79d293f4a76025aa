/*
 * Deletes an object when its last reference goes, and holds the references handed to the
 * autorelease pool until drain() drops them.
 */
#include "engine/core/Ref.h"

#include <cassert>

#include "engine/core/AutoreleasePool.h"

namespace engine {

Ref::~Ref() {
  assert(referenceCount_ == 0 && "a Ref was deleted while still referenced");
}

void Ref::release() {
  assert(referenceCount_ > 0 && "release() of an object with no references left");
  if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::add(Ref* object) {
  objects_.push_back(object);
}

void AutoreleasePool::drain() {
  // Releasing a batch may autorelease more objects, so each batch is swapped out before it is
  // walked and the loop repeats until none are left.
  while (!objects_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch)
      object->release();
  }
}

}  // namespace engine
