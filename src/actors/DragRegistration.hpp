#pragma once
// Registers the drag components (DragObjectXY, DraggableWidget), DragDir and LA_TwoDoor.
namespace eng {
class TypeRegistry;
}

void RegisterDragComponents(eng::TypeRegistry& registry);
