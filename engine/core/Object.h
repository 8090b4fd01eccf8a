#pragma once
// Base of everything a scene holds (objects and components), and the handle type that
// reads as absent once its target is destroyed.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace lark {

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct Life {
  bool alive = true;
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::shared_ptr<Life>& LifeToken() const { return life_; }
  bool IsAlive() const { return life_->alive; }
  std::uint64_t InstanceId() const { return id_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<Life> life_;
  std::uint64_t id_;
};

// Thrown when code dereferences a handle whose target is absent or destroyed.
class MissingReferenceError : public std::runtime_error {
 public:
  explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

std::string TypeNameOf(const std::type_info& t);

// A handle to a scene object or component. Reads as absent (false, == nullptr) once the
// target is destroyed; dereferencing an absent handle throws MissingReferenceError.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->LifeToken() : nullptr) {}
  Ref(T& p) : ptr_(&p), life_(p.LifeToken()) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.Get()), life_(other.Get() ? other.Get()->LifeToken() : nullptr) {}

  bool IsPresent() const { return ptr_ != nullptr && life_ && life_->alive; }
  explicit operator bool() const { return IsPresent(); }

  T* Get() const { return IsPresent() ? ptr_ : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  T& Checked() const {
    if (!IsPresent()) {
      throw MissingReferenceError(ptr_ ? "The " + TypeNameOf(typeid(T)) + " has been destroyed but is still being accessed"
                                       : "Object reference not set to an instance of " + TypeNameOf(typeid(T)));
    }
    return *ptr_;
  }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsPresent(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};

}  // namespace lark
