/*
 * Orders a frame's draw items by sorting indices, leaving the items themselves where they are.
 */
#include "engine/gfx/DrawList.hpp"

#include <algorithm>
#include <numeric>

namespace eng {

void DrawList::SortedOrder(std::vector<uint32_t>& out) const {
  out.resize(items_.size());
  std::iota(out.begin(), out.end(), 0u);
  std::stable_sort(out.begin(), out.end(), [this](uint32_t a, uint32_t b) {
    const DrawKey& ka = items_[a].key;
    const DrawKey& kb = items_[b].key;
    // Space outranks layer: a World item on layer 100 still precedes a Screen item on layer 0.
    if (ka.space != kb.space) return ka.space < kb.space;
    if (ka.layer != kb.layer) return ka.layer < kb.layer;
    return ka.order < kb.order;
  });
}

}  // namespace eng
