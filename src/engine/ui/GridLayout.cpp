/*
 * Places the active children of a node in cells, row by row, by writing their RectTransform
 * anchors, size and position. This happens on enabling and on each call of Arrange, which is also
 * bound as an operation. Enabled grids stand in a shared list, which a grid leaves when disabled
 * or destroyed.
 */
#include "engine/ui/GridLayout.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/detail/EnabledList.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

GridLayout::~GridLayout() { EnabledList<GridLayout>::Remove(this); }

void GridLayout::OnEnable() {
  EnabledList<GridLayout>::Add(this);
  Arrange();
}

void GridLayout::OnDisable() { EnabledList<GridLayout>::Remove(this); }

const std::vector<GridLayout*>& GridLayout::Enabled() { return EnabledList<GridLayout>::All(); }

// Columns are settled first and never fall below 1, because Arrange divides by them. Rows follow
// by rounding up: 7 items in 3 columns need 3 rows.
void GridLayout::GridSize(int count, float width, int& columns, int& rows) const {
  const int fixed = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount: columns = fixed; break;
    case GridConstraint::FixedRowCount: columns = std::max(1, (count + fixed - 1) / fixed); break;
    case GridConstraint::Flexible: {
      // The last column has no gap after it, hence the added spacing: width 320 with cells of 100
      // and gaps of 10 gives 330 / 110 = 3. The small addend keeps an exact fit from rounding down
      // to 2.
      const float step = cellSize.x + spacing.x;
      columns = step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x) / step + 1e-4f))) : 1;
      break;
    }
  }
  rows = count > 0 ? (count + columns - 1) / columns : 0;
}

void GridLayout::Arrange() {
  std::vector<RectTransform*> items;
  for (size_t i = 0; i < node()->ChildCount(); ++i) {
    Node* c = node()->Child(i);
    if (!c->ActiveSelf()) continue;
    if (auto* rt = c->GetComponent<RectTransform>()) items.push_back(rt);
  }
  const auto* own = node()->GetComponent<RectTransform>();
  const float width = own ? own->Rect().w : 0.f;
  int columns = 1, rows = 0;
  GridSize(static_cast<int>(items.size()), width, columns, rows);
  const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (size_t i = 0; i < items.size(); ++i) {
    int col = static_cast<int>(i) % columns;
    int row = static_cast<int>(i) / columns;
    // Mirroring keeps the child order but starts at the other side, so an incomplete row leaves
    // its gap on the left.
    if (fromRight) col = columns - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    RectTransform* rt = items[i];
    // With both anchors on one point, sizeDelta is the cell's actual size. For cells of 100 by 80,
    // gaps of 10 and a centred pivot, column 1 of row 0 lands at (160, -40).
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = cellSize;
    // Offsets from the grid's upper-left corner to the cell's pivot, y up.
    rt->anchoredPosition = {col * (cellSize.x + spacing.x) + rt->pivot.x * cellSize.x,
                            -(row * (cellSize.y + spacing.y)) - (1 - rt->pivot.y) * cellSize.y};
  }
}

void GridLayout::Bind(TypeBuilder<GridLayout>& b) {
  b.Field("cellSize", &GridLayout::cellSize)
      .Field("spacing", &GridLayout::spacing)
      .Field("constraint", &GridLayout::constraint)
      .Field("constraintCount", &GridLayout::constraintCount)
      .Field("startCorner", &GridLayout::startCorner)
      .Op("Arrange", &GridLayout::Arrange);
}

}  // namespace eng
