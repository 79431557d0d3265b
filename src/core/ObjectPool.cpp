/*
 * Holds the program-wide dictionary of spares and the two integer-list forms of Take.
 */
#include "core/ObjectPool.hpp"

namespace Core {

std::unordered_map<std::type_index, std::unique_ptr<ObjectPool::SpareListBase>>&
ObjectPool::m_poolDictionary() {
  static std::unordered_map<std::type_index, std::unique_ptr<SpareListBase>> dictionary;
  return dictionary;
}

std::unique_ptr<std::vector<int64_t>> ObjectPool::TakeListLong() {
  auto list = Take<std::vector<int64_t>>();
  // Return does not reset, so a reused list may still hold elements; clearing drops them and keeps
  // the capacity.
  list->clear();
  return list;
}

std::unique_ptr<std::vector<int32_t>> ObjectPool::TakeListInt() {
  auto list = Take<std::vector<int32_t>>();
  list->clear();
  return list;
}

}  // namespace Core
