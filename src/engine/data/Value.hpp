#pragma once
// The argument a listener call passes to an operation, and layer masks as data writes them.
#include <cstdint>
#include <string>
#include <variant>

#include "engine/scene/Object.hpp"

namespace eng {

class Node;

enum class ArgKind { None, Bool, Int, Float, String, Object };

using Arg = std::variant<std::monostate, bool, int, float, std::string, Handle<Node>>;

const char* ArgKindName(ArgKind k);

// A set of physics layers (bit n = layer n). Data writes an int or a list of layer names.
struct LayerMask {
  uint32_t bits = 0;
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace eng
