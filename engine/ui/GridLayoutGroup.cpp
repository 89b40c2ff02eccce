/*
 * Arranges children in a grid of equal cells. The two Calculate steps report how much room the
 * grid needs along each axis, derived from the child count and the constraint. The horizontal Set
 * step then gives the children their size, and the vertical one places them on both axes, since a
 * cell's position depends on the column and the row count together. Vertical results depend on the
 * rectangle's width in Flexible mode, so the width has to be settled first.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t)
{
    t.Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = int(rectChildren_.size());
    // At least one, so that a zero or negative constraintCount cannot become a divisor.
    int cc = std::max(1, constraintCount);
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = cc;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps an
        // exact quotient from rounding up through float error, so 6 in 3 rows stay at 2.
        minColumns = preferredColumns = Mathf::CeilToInt(float(count) / float(cc) - 0.001f);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 7 children give a root of about 2.65, hence 3 columns,
        // while the minimum stays a single column.
        preferredColumns = Mathf::CeilToInt(std::sqrt(float(count)));
    }
    float h = float(padding.Horizontal());
    // Each column counts one spacing and the surplus last one is taken off: 3 columns of 100 with
    // spacing 10 give 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * float(minColumns) - spacing.x,
                          h + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    int count = int(rectChildren_.size());
    int cc = std::max(1, constraintCount);
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = Mathf::CeilToInt(float(count) / float(cc) - 0.001f);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = cc;
    } else {
        RectTransform* rt = GetRectTransform();
        float width = rt ? rt->GetRect().width : 0;
        // One spacing is added to the width because n columns have n - 1 gaps. A width of 320
        // without padding, with cells of 100 and spacing 10, gives 330 / 110 = 3 columns; without
        // the addition it would be 2.
        int cellCountX = std::max(1, Mathf::FloorToInt((width - float(padding.Horizontal()) + spacing.x + 0.001f) /
                                                       (cellSize.x + spacing.x)));
        minRows = Mathf::CeilToInt(float(count) / float(cellCountX));
    }
    float minSpace = float(padding.Vertical()) + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal()
{
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical()
{
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    int count = int(rectChildren_.size());
    if (axis == 0) {
        // Sizes first; positions once both axes are known.
        for (RectTransform* child : rectChildren_) {
            // Both anchors sit at the same point, so the size delta is the child's full size and
            // does not vary with the parent's.
            child->SetAnchorMin(Vector2(0, 1));
            child->SetAnchorMax(Vector2(0, 1));
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    RectTransform* rt = GetRectTransform();
    // With no children the upper bound of the clamps below would be 0, under their lower bound of
    // 1, which std::clamp does not allow.
    if (!rt || count == 0) return;
    Vector2 size = rt->GetRect().Size();
    int cc = std::max(1, constraintCount);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = cc;
        // Integer division rounded up: 7 children in 3 columns give 2 full rows and one more for
        // the remainder, so 3.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = cc;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less cannot be divided by, so the count is treated as unlimited and
        // cut down to the children by the clamps below.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, Mathf::FloorToInt((size.x - float(padding.Horizontal()) + spacing.x + 0.001f) /
                                                         (cellSize.x + spacing.x)));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, Mathf::FloorToInt((size.y - float(padding.Vertical()) + spacing.y + 0.001f) /
                                                         (cellSize.y + spacing.y)));
    }
    // The corner's value holds two flags: the remainder by 2 means right, the quotient means
    // lower. LowerLeft is 2, giving cornerX 0 and cornerY 1.
    int cornerX = int(startCorner) % 2;
    int cornerY = int(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Trims the grid to the cells in use, so that alignment works on the occupied block: 2
        // children where 5 columns fit count as 2 columns.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, Mathf::CeilToInt(float(count) / float(cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, Mathf::CeilToInt(float(count) / float(cellsPerMainAxis)));
    }
    Vector2 required(float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                     float(actualY) * cellSize.y + float(actualY - 1) * spacing.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int px, py;
        // With 3 cells per line, child 5 lands in column 2, row 1 when rows fill first, and in
        // column 1, row 2 when columns do.
        if (startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index for a right-hand start: among 3 columns, 0 becomes 2 and 2 becomes 0.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* child = rectChildren_[size_t(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * float(px), cellSize.x, 1.0f);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * float(py), cellSize.y, 1.0f);
    }
}

}  // namespace engine
