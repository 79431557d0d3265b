/*
 * Registers colour and raycastTarget by name; tint and greying stay runtime state.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/data/TypeRegistry.hpp"

namespace eng {

void Graphic::Bind(TypeBuilder<Graphic>& b) {
  b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace eng
