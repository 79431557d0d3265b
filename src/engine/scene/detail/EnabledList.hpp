#pragma once
// The instances of one component type that are on (OnEnable ran, OnDisable or the destructor
// not yet), in the order they came on: for code that visits them every frame or asks for the
// first of them, instead of searching the scene.
#include <algorithm>
#include <vector>

namespace eng {

template <typename T>
class EnabledList {
 public:
  static std::vector<T*>& All() {
    static std::vector<T*> items;
    return items;
  }
  static void Add(T* item) {
    std::vector<T*>& items = All();
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  static void Remove(T* item) { std::erase(All(), item); }
};

}  // namespace eng
