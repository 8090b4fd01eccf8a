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
  // Read from the object itself (no trip to the shared block): the frame loop asks every
  // component each frame.
  bool IsAlive() const { return alive_; }
  std::uint64_t InstanceId() const { return id_; }

 protected:
  void MarkDead() {
    alive_ = false;
    life_->alive = false;
  }

 private:
  std::shared_ptr<Life> life_;
  std::uint64_t id_;
  bool alive_ = true;
};

// Thrown when code dereferences a handle whose target is absent or destroyed.
class MissingReferenceError : public std::runtime_error {
 public:
  explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

std::string TypeNameOf(const std::type_info& t);
// The text of a MissingReferenceError: names the field when known, else the type.
std::string MissingReferenceText(const std::type_info& t, const char* field, bool destroyed);
// A lasting copy of a name (field names that handles carry).
const char* InternName(const std::string& name);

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
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : ptr_(other.Get()), life_(other.Get() ? other.Get()->LifeToken() : nullptr) {}
  Ref(const Ref&) = default;
  // Assigning keeps the field name this handle was given (the name belongs to the slot).
  Ref& operator=(const Ref& other) {
    ptr_ = other.ptr_;
    life_ = other.life_;
    if (other.field_) field_ = other.field_;
    return *this;
  }

  // The field that holds this handle, for the error when it is used absent (set by the
  // attribute registry for registered fields; null when unknown).
  const char* field() const { return field_; }
  void SetField(const char* name) { field_ = name; }

  bool IsPresent() const { return ptr_ != nullptr && life_ && life_->alive; }
  explicit operator bool() const { return IsPresent(); }

  T* Get() const { return IsPresent() ? ptr_ : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  T& Checked() const {
    if (!IsPresent()) {
      throw MissingReferenceError(MissingReferenceText(typeid(T), field_, ptr_ != nullptr));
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
  const char* field_ = nullptr;
};

}  // namespace lark
