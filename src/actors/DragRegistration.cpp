#include "actors/DragRegistration.hpp"

#include "actors/DragObjectXY.hpp"
#include "actors/DraggableWidget.hpp"
#include "actors/LA_TwoDoor.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"

void RegisterDragComponents(eng::TypeRegistry& registry) {
  registry.RegisterEnum<DragDir>("DragDir", {{"XY", 0}, {"X", 1}, {"Y", 2}});
  registry.Register<DragObjectXY>("DragObjectXY")
      .Field("Cameras", &DragObjectXY::Cameras)
      .Field("BringToFront", &DragObjectXY::BringToFront)
      .Field("DragScale", &DragObjectXY::DragScale)
      .Field("dragDir", &DragObjectXY::dragDir)
      .Field("DragStarted", &DragObjectXY::DragStarted)
      .Field("DragUpdated", &DragObjectXY::DragUpdated)
      .Field("DragEnded", &DragObjectXY::DragEnded)
      .Property("isDragging", [](const DragObjectXY& d) { return d.IsDragging(); });
  registry.Register<DraggableWidget>("DraggableWidget")
      .Field("dragDir", &DraggableWidget::dragDir)
      .Field("target", &DraggableWidget::target);
  registry.Register<LA_TwoDoor>("LA_TwoDoor");
}
