#pragma once
// Identity for everything that can be destroyed while others still refer to it. A Handle
// names an object by slot and generation and reads as null once the object is gone, so a
// listener call, a timer or a cached link never touches freed memory.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace eng {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  static Object* Resolve(ObjectId id);

 private:
  ObjectId id_;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* target) : id_(target ? target->Id() : ObjectId{}) {}
  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : id_(other.Id()) {}

  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }

 private:
  ObjectId id_;
};

// Handle to a more derived type, null when the target is gone or of another type.
template <typename T, typename U>
Handle<T> HandleCast(const Handle<U>& h) {
  return Handle<T>(dynamic_cast<T*>(h.Get()));
}

}  // namespace eng
