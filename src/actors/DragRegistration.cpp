/*
 * Enters the drag components, DragDir and several level scripts in the type registry, each class
 * under the string given with it.
 */
#include "actors/DragRegistration.hpp"

#include "actors/DragObjectXY.hpp"
#include "actors/DraggableWidget.hpp"
#include "actors/LA_DragJump.hpp"
#include "actors/LA_SheepFly.hpp"
#include "actors/LA_TwoDoor.hpp"
#include "actors/LevelDragUI.hpp"
#include "actors/TextCollider.hpp"
#include "engine/data/TypeRegistry.hpp"

void RegisterDragComponents(eng::TypeRegistry& registry) {
  registry.RegisterEnum<DragDir>();
  registry.Register<DragObjectXY>("DragObjectXY");
  registry.Register<DraggableWidget>("DraggableWidget");
  registry.Register<LA_TwoDoor>("LA_TwoDoor");
  registry.Register<LevelDragUI>("LevelDragUI");
  // The second name is the base type, which supplies the three buttons' fields; LevelDragUI2's own
  // Bind adds only the label's.
  registry.Register<LevelDragUI2>("LevelDragUI2", "LevelDragUI");
  registry.Register<LA_DragJump>("LA_DragJump");
  registry.Register<LA_SheepFly>("LA_SheepFly");
  registry.Register<TextCollider>("TextCollider");
}
