#pragma once
// Intrusive reference counting.
//
// Invariant: an object is born with a count of 1, owned by whoever called `new`. The static
// `create` factories hand that reference to the autorelease pool, which drops it at the end
// of the frame; anything that keeps the object beyond the frame must retain it, normally by
// holding a RefPtr. Deleting happens only through release(), never with `delete` from outside.

#include <cstddef>
#include <new>
#include <utility>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++referenceCount_; }
  void release();
  // Puts the creator's reference into the current autorelease pool.
  Ref* autorelease();
  int referenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;
  virtual ~Ref();

 private:
  int referenceCount_ = 1;
};

// The factory behind every `create`: construct, init, auto-release; nullptr when init fails.
template <typename T, typename... Args>
T* makeAutoreleased(Args&&... args) {
  T* object = new (std::nothrow) T();
  if (object && object->init(std::forward<Args>(args)...)) {
    object->autorelease();
    return object;
  }
  if (object) object->release();
  return nullptr;
}

// A strong handle: retains on construction and copy, releases on destruction.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : object_(object) {
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  template <typename U>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  void reset() {
    T* old = object_;
    object_ = nullptr;
    if (old) old->release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const RefPtr& other) const { return object_ == other.object_; }
  bool operator!=(const RefPtr& other) const { return object_ != other.object_; }
  bool operator==(const T* other) const { return object_ == other; }
  bool operator!=(const T* other) const { return object_ != other; }

 private:
  T* object_ = nullptr;
};

}  // namespace engine
