#pragma once
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Lays its children out in cells of `cellSize`, `spacing` apart, filling rows (Horizontal start
/// axis) or columns (Vertical) from the start corner. Constraint fixes the number of columns or rows;
/// Flexible fits as many as the rectangle holds.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<GridLayoutGroup>& t);

    /// Layout steps (see LayoutGroup).
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

private:
    void SetCellsAlongAxis(int axis);
};

}  // namespace engine
