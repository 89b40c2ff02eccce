#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Event.h"

namespace engine {
class CanvasGroup;
class GridLayoutGroup;
class LayoutElement;
class LayoutGroup;
class RectTransform;
class ScrollRect;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Watches a scroll view: asks for more contents (requestMoreContensEvent, once per pull) when the list
/// has been pulled more than minOutRangeOffset past its end for longer than minOutRangeDuration
/// unscaled seconds, and fades an attached scrollbar out after a while without a reset. Also offers the
/// static geometry of scroll views and their layouts that other lists reuse. Axes are 0 horizontal and
/// 1 vertical.
class ScrollRectAdjust : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ScrollRectAdjust>& t);

    /// Shows the scrollbar again for autoHideScrollInterval seconds (the fade included).
    void ResetAutoHideTimeLeft();
    /// Sets hasSendEvent and raises requestMoreContensEvent.
    void InvokeRequestMoreContensEvent();
    /// Fills missing references: the scroll view on the same object, then its own rectangle and its
    /// content when either rectangle is unset.
    void GetItems();
    /// Measures the view and the content and tells whether the content is pulled more than
    /// minOutRangeOffset past its end (beyond its minimum on a horizontal view, its maximum on a
    /// vertical one). False without the rectangles.
    bool CheckOutRange();

    /// Fills missing references (as GetItems), standing in for the authoring step that sets them.
    void Awake() override;
    /// The fade, then the pull check.
    void Update() override;

    // ---- static layout maths

    /// 0 when the view scrolls only horizontally, 1 only vertically; with both or neither it logs an
    /// error and answers 0 when horizontal scrolling is on, else 1. Null logs and answers 0.
    static int GetScrollRectDirectionAxis(engine::ScrollRect* scrollRect);
    /// x for axis 0, y otherwise.
    static float GetVectorAxisValue(int axis, engine::Vector2 vectorValue);
    /// The element's minimum width (axis 0) or height; 0 without an element.
    static float GetElementSizeValue(int axis, engine::LayoutElement* layoutElementPreset);
    /// Left + right padding (axis 0) or top + bottom of any layout group; 0 without one.
    static float GetPaddingValue(engine::LayoutGroup* gridLayoutGroup, int axis);
    /// How many elements fit in one line: floor((layoutSize - padding + space) / (size + space)), and
    /// never fewer than 1 (a size plus spacing of 0 or less, or a line narrower than one element, gives 1).
    static int GetMaxElementCount(float layoutSize, float elementSize, float elementSpace, float layoutPadding);
    /// count x size + (count - 1) x space + padding; no elements give the padding alone.
    static float GetMinLayoutSize(int elementCount, float elementSize, float elementSpace, float layoutPadding);
    /// Length of a grid along `axis` for `elementCount` cells of `cellSize` (written into the grid):
    /// padding + addition + cell x lines + spacing x (lines - 1), lines counted over the grid's extent
    /// across the axis (at least one cell per line; no elements give padding + addition). 0 without a grid.
    static float GetMinLayoutSize(int elementCount, engine::Vector2 cellSize, engine::GridLayoutGroup* gridLayoutGroup,
                                  int axis, float additionLayoutSize);
    /// The content's allowed anchored positions along one axis (range: min, max) for a view and content
    /// of the given sizes, with the content's anchors and pivot on that axis; also gives the free move
    /// (content - view, at least 0) and the anchor and pivot corrections added to the range.
    static void GetPositionRange(engine::Vector2& range, float& freeMoveSizeOffset, float& anchorPositionOffset,
                                 float& pivotPositionOffset, float scrollRectSizeValue, float contentSizeValue,
                                 float contentAnchorMin, float contentAnchorMax, float contentPivot);
    /// The same, reading the sizes, anchors and pivot along `axis` from the two rectangles; a zero range
    /// when either is missing.
    static void GetPositionRange(engine::Vector2& range, engine::RectTransform* scrollRect,
                                 engine::RectTransform* scrollContent, int axis);
    /// Computes the range, then tells whether currentPosition lies more than maxOffset below its minimum
    /// (checkMinRange) or above its maximum.
    static bool CheckAnchorPositionRange(engine::Vector2& range, float& freeMoveSizeOffset, float& anchorPositionOffset,
                                         float& pivotPositionOffset, float currentPosition, float maxOffset,
                                         bool checkMinRange, float scrollRectSizeValue, float contentSizeValue,
                                         float contentAnchorMin, float contentAnchorMax, float contentPivot);
    /// The content length `elementCount` elements need along the view's scroll axis, at least the view's
    /// own size, written into the view's content; 0 (changing nothing) when the view scrolls both ways
    /// or neither.
    static float CaculateLayoutSize(int elementCount, engine::LayoutGroup* layoutGroup,
                                    engine::LayoutElement* layoutElementPreset, engine::ScrollRect* scrollRect,
                                    float additionLayoutSize);
    /// The same for an explicit axis: grids use the preset's minimum size as their cell (else their own
    /// cell size); rows and columns need the preset. The result is at least limitShowAreaRect's size and
    /// is written into contentRect, each when given. Logs and returns 0, changing nothing, without a
    /// layout group, or without a preset for a row or column. Other layout groups count no spacing.
    static float CaculateLayoutSize(int elementCount, engine::LayoutGroup* layoutGroup,
                                    engine::LayoutElement* layoutElementPreset, int axis,
                                    engine::RectTransform* contentRect, float additionLayoutSize,
                                    engine::RectTransform* limitShowAreaRect);
    /// A normalized position (0 ... 1) that brings the line of element `elementIndex` into view; 0 for an
    /// empty list; a line count below 1 counts as 1.
    static float CacualteNormalizedPosition(int elementIndex, int totalElementCount, int singleLineElementCount);

    // Fields, in declaration order.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollRectRectTransform;
    engine::Ref<engine::RectTransform> contentRectTransform;
    bool hasSendEvent = false;
    engine::Event<> requestMoreContensEvent;
    bool inOutRangeState = false;
    float minOutRangeDuration = 0.5f;
    float currentOutRangeRangeTime = 0.0f;
    float minOutRangeOffset = 10.0f;
    engine::Vector2 scrollRectSize;
    engine::Vector2 contentSize;
    engine::Vector2 contentSizeOffset;
    engine::Vector2 contentHorizontalPositionRange;
    engine::Vector2 contentVerticalPositionRange;
    engine::Vector2 currentContentPosition;
    engine::Vector2 anchorPositionOffset;
    engine::Vector2 pivotPositionOffset;
    float autoHideFadeTime = 1.0f;
    float autoHideScrollInterval = 5.0f;
    float autoHideScrollIntervalTimeLeft = 0.0f;
    engine::Ref<engine::CanvasGroup> autoHideScrollbarCanvasGroup;
};
