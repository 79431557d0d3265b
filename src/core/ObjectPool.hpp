#pragma once
// Spare plain objects kept by type, so hot code can reuse instead of allocating. Take hands
// out the most recently returned spare of a type (or a new one); Return keeps an object as a
// spare as it is, without resetting it. Objects travel as unique_ptr, so one object cannot be
// returned twice or be held by a caller and the pool at once.
//
// Main thread only: the pool is shared by the whole program and not locked.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Core {

class ObjectPool {
 public:
  template <typename T>
  static std::unique_ptr<T> Take() {
    if (auto* spares = Spares<T>(false); spares && !spares->items.empty()) {
      std::unique_ptr<T> obj = std::move(spares->items.back());
      spares->items.pop_back();
      return obj;
    }
    return CreateInstance<T>();
  }

  template <typename T>
  static void Return(std::unique_ptr<T> obj) {
    if (!obj) return;
    Spares<T>(true)->items.push_back(std::move(obj));
  }

  template <typename T>
  static void ReleaseAll() {
    if (auto* spares = Spares<T>(false)) spares->items.clear();
  }

  // Spare integer lists, emptied before they are handed out.
  static std::unique_ptr<std::vector<int64_t>> TakeListLong();
  static std::unique_ptr<std::vector<int32_t>> TakeListInt();

  // Spares of T kept now.
  template <typename T>
  static size_t SpareCount() {
    auto* spares = Spares<T>(false);
    return spares ? spares->items.size() : 0;
  }

 private:
  struct SpareListBase {
    virtual ~SpareListBase() = default;
  };
  template <typename T>
  struct SpareList : SpareListBase {
    std::vector<std::unique_ptr<T>> items;
  };

  template <typename T>
  static std::unique_ptr<T> CreateInstance() {
    return std::make_unique<T>();
  }

  template <typename T>
  static SpareList<T>* Spares(bool create) {
    auto& dictionary = m_poolDictionary();
    auto it = dictionary.find(typeid(T));
    if (it == dictionary.end()) {
      if (!create) return nullptr;
      it = dictionary.emplace(typeid(T), std::make_unique<SpareList<T>>()).first;
    }
    return static_cast<SpareList<T>*>(it->second.get());
  }

  // Made on first use, so it exists whenever a static initialiser elsewhere reaches the pool.
  static std::unordered_map<std::type_index, std::unique_ptr<SpareListBase>>& m_poolDictionary();
};

}  // namespace Core
