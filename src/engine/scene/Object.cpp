/*
 * Hands out identities from one table of slots. Construction reuses a freed slot or appends one,
 * destruction advances the slot's generation and frees it, and Resolve returns an object only
 * while the generations agree.
 */
#include "engine/scene/Object.hpp"

#include <cassert>
#include <vector>

namespace eng {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Main-thread only, like every scene object.
struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays unused so {0,0} is never valid
  std::vector<uint32_t> free;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  auto& t = Table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
}

Object::~Object() {
  auto& t = Table();
  Slot& slot = t.slots[id_.index];
  assert(slot.object == this);
  slot.object = nullptr;
  // Ids given out earlier stop matching here, even once the slot is reused. Wrapping past the
  // maximum skips 0, which Resolve rejects.
  if (++slot.generation == 0) slot.generation = 1;
  t.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
  if (id.generation == 0) return nullptr;
  auto& t = Table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace eng
