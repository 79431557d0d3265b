#pragma once
// A growable list over one array, for hot paths that want no per-element allocation: the
// capacity starts at 8 (or as given) and grows to max(2 x capacity, 32). Clear keeps the
// array, Release drops it. The indexer reaches every slot of the array, in use or not.
//
// Main thread only, like everything the game touches.
#include <algorithm>
#include <memory>
#include <span>
#include <utility>

#include "engine/services/Log.hpp"

template <typename T>
class QuickList {
 public:
  QuickList() : QuickList(8) {}
  explicit QuickList(int capacity) {
    if (capacity > 0) {
      buffer = std::make_unique<T[]>(static_cast<size_t>(capacity));
      capacity_ = capacity;
    }
  }

  int Count() const { return size; }
  int Capacity() const { return capacity_; }

  void Add(const T& item) {
    if (!buffer || size == capacity_) AllocateMore();
    buffer[static_cast<size_t>(size++)] = item;
  }

  // Forgets the elements but keeps the array (and what its slots still hold).
  void Clear() { size = 0; }
  void Release() {
    size = 0;
    buffer.reset();
    capacity_ = 0;
  }

  // The first element equal to `item`; later elements keep their order.
  void Remove(const T& item) {
    if (!buffer) return;
    for (int i = 0; i < size; ++i) {
      if (buffer[static_cast<size_t>(i)] == item) {
        RemoveSlot(i);
        return;
      }
    }
  }

  void RemoveAt(int index) {
    if (index < 0) {
      eng::Log::ErrorS("QuickList.RemoveAt: negative index ", index);
      return;
    }
    if (!buffer || index >= size) return;
    RemoveSlot(index);
  }

  // Shrinks the array to the elements in use and returns it, not a copy: writes through the
  // span change the list. Empty (no array) when the list is.
  std::span<T> ToArray() {
    Trim();
    return buffer ? std::span<T>(buffer.get(), static_cast<size_t>(size)) : std::span<T>();
  }

  // Any slot of the array. Outside it, an error and a scratch slot, never memory past the end.
  T& operator[](int i) {
    if (!buffer || i < 0 || i >= capacity_) {
      eng::Log::ErrorS("QuickList: index ", i, " outside the capacity ", capacity_);
      scratch_ = T{};
      return scratch_;
    }
    return buffer[static_cast<size_t>(i)];
  }

 private:
  void AllocateMore() {
    const int grown = buffer ? std::max(2 * capacity_, 32) : 32;
    auto bigger = std::make_unique<T[]>(static_cast<size_t>(grown));
    if (size > 0) std::move(buffer.get(), buffer.get() + size, bigger.get());
    buffer = std::move(bigger);
    capacity_ = grown;
  }

  void Trim() {
    if (size <= 0) {
      buffer.reset();
      capacity_ = 0;
    } else if (size < capacity_) {
      auto exact = std::make_unique<T[]>(static_cast<size_t>(size));
      std::move(buffer.get(), buffer.get() + size, exact.get());
      buffer = std::move(exact);
      capacity_ = size;
    }
  }

  void RemoveSlot(int index) {
    --size;
    std::move(buffer.get() + index + 1, buffer.get() + size + 1, buffer.get() + index);
    buffer[static_cast<size_t>(size)] = T{};  // the vacated last slot holds nothing stale
  }

  std::unique_ptr<T[]> buffer;  // none, or capacity_ slots
  int capacity_ = 0;
  int size = 0;
  T scratch_{};
};
