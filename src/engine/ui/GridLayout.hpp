#pragma once
// Arranges the active children of its node in a grid of equal cells, row by row from a start
// corner: each child gets the cell's size and is anchored to the grid's upper-left corner.
// With a flexible constraint as many columns fit as the grid's width allows.
#include <vector>

#include "engine/data/EnumTable.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"

namespace eng {

SHEEPISH_ENUM(GridConstraint, int, Flexible, FixedColumnCount, FixedRowCount);

SHEEPISH_ENUM(GridCorner, int, UpperLeft, UpperRight, LowerLeft, LowerRight);

class GridLayout : public Component {
 public:
  static void Bind(TypeBuilder<GridLayout>& b);

  Vec2 cellSize{100, 100};  // canvas units
  Vec2 spacing;             // canvas units between cells
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  GridCorner startCorner = GridCorner::UpperLeft;

  ~GridLayout() override;
  void OnEnable() override;
  void OnDisable() override;
  // Places the children now; the UI system also runs it at the end of every frame.
  void Arrange();
  // The grids that are on (OnEnable ran, OnDisable not yet), in the order they came on.
  static const std::vector<GridLayout*>& Enabled();
  // Columns and rows used for `count` items in a grid `width` canvas units wide.
  void GridSize(int count, float width, int& columns, int& rows) const;
};

}  // namespace eng
