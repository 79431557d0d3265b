#include "actors/DragRegistration.hpp"

#include "actors/DragObjectXY.hpp"
#include "actors/DraggableWidget.hpp"
#include "actors/LA_TwoDoor.hpp"
#include "actors/TextCollider.hpp"
#include "engine/data/TypeRegistry.hpp"

void RegisterDragComponents(eng::TypeRegistry& registry) {
  registry.RegisterEnum<DragDir>();
  registry.Register<DragObjectXY>("DragObjectXY");
  registry.Register<DraggableWidget>("DraggableWidget");
  registry.Register<LA_TwoDoor>("LA_TwoDoor");
  registry.Register<TextCollider>("TextCollider");
}
