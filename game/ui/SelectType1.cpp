/*
 * OnDrag moves the content with the pointer and derives nowPage from how far it has moved, and
 * OnEndDrag may add a flick. Update then slides the content to PagePosition of nowPage, and stays
 * out of the way while draging is set. Both directions measure from oldAnchoredPosition, so Awake
 * has to run first, with the content resting at page 0.
 */
#include "game/ui/SelectType1.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2;

namespace {

// Nearest whole number, halves to the even neighbour.
double RoundHalfEven(double x)
{
    const double r = std::round(x);
    // std::round takes halves away from zero, so exact halves are rounded at half scale and
    // doubled: 2.5 gives 2 x round(1.25) = 2, and 3.5 gives 2 x round(1.75) = 4.
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return r;
}

int PageOf(float offset, float pageDistance)
{
    if (pageDistance == 0.0f) return 0;
    // The sign flips because later pages lie at negative offsets: -1900 with a distance of 1280 is
    // about -1.48, which rounds to -1 and gives page 1.
    const double page = -RoundHalfEven(static_cast<double>(offset) / pageDistance);
    // Catches NaN and values too large for an int before the cast, and falls back to page 0.
    if (!(std::fabs(page) < 1e9)) return 0;
    return static_cast<int>(page);
}

}  // namespace

void SelectType1::Reflect(engine::TypeBuilder<SelectType1>& t)
{
    t.Field("draging", &SelectType1::draging)
        .Field("moveScale", &SelectType1::moveScale)
        .Field("moveSpeed", &SelectType1::moveSpeed)
        .Field("movePageByDragSpeed", &SelectType1::movePageByDragSpeed)
        .Field("rectTransfrom", &SelectType1::rectTransfrom)
        .Field("moveX", &SelectType1::moveX)
        .Field("moveY", &SelectType1::moveY)
        .Field("fixLimit", &SelectType1::fixLimit)
        .Field("pageDistance", &SelectType1::pageDistance)
        .Field("vec", &SelectType1::vec)
        .Field("oldPosition", &SelectType1::oldPosition)
        .Field("oldAnchoredPosition", &SelectType1::oldAnchoredPosition)
        .Field("oldPage", &SelectType1::oldPage)
        .Field("screenScale", &SelectType1::screenScale);
}

void SelectType1::Awake()
{
    if (engine::RectTransform* rect = rectTransfrom.Get()) oldAnchoredPosition = rect->GetAnchoredPosition();
    const int width = engine::Screen::Width();
    // Drag distances are scaled to a screen 800 wide: at a width of 1600 the scale is 0.5, so a
    // delta of 10 with moveScale 3 moves the content by 15.
    screenScale = width > 0 ? 800.0f / static_cast<float>(width) : 1.0f;
}

void SelectType1::ClampPage()
{
    // The inner max keeps the upper bound at 0 or more, so with no pages the result is page 0.
    nowPage = std::clamp(nowPage, 0, std::max(maxPage - 1, 0));
}

void SelectType1::OnPointerDown(engine::PointerEventData&)
{
    oldPage = nowPage;
}

void SelectType1::OnDrag(engine::PointerEventData& eventData)
{
    engine::RectTransform* rect = rectTransfrom.Get();
    if (!rect) return;
    Vector2 position = rect->GetAnchoredPosition();
    const Vector2 offset = position - oldAnchoredPosition;
    // The page comes from the position before this event's move. With both axes on, the y result
    // replaces the x result.
    if (moveX) nowPage = PageOf(offset.x, pageDistance);
    if (moveY) nowPage = PageOf(offset.y, pageDistance);
    ClampPage();

    const Vector2 move = eventData.delta * (moveScale * screenScale);
    if (moveX) position.x += move.x;
    if (moveY) position.y += move.y;
    if (fixLimit) {
        const float far = -pageDistance * static_cast<float>(std::max(maxPage - 1, 0));
        // With 4 pages 1280 apart the offset stays within -3840 and 0. Sorting the two ends keeps
        // the clamp valid for a negative pageDistance as well.
        const float lo = std::min(far, 0.0f), hi = std::max(far, 0.0f);
        if (moveX) position.x = oldAnchoredPosition.x + std::clamp(position.x - oldAnchoredPosition.x, lo, hi);
        if (moveY) position.y = oldAnchoredPosition.y + std::clamp(position.y - oldAnchoredPosition.y, lo, hi);
    }
    rect->SetAnchoredPosition(position);
    draging = eventData.dragging;
    vec = eventData.delta;
}

void SelectType1::OnEndDrag(engine::PointerEventData&)
{
    draging = false;
    // A drag that has already changed the page gets no extra step. Otherwise a last delta of 60
    // against a limit of 50 goes back one page, and -60 goes forward one.
    if (nowPage == oldPage) {
        if (moveX) {
            if (vec.x > movePageByDragSpeed)
                --nowPage;
            else if (vec.x < -movePageByDragSpeed)
                ++nowPage;
        }
        if (moveY) {
            if (vec.y > movePageByDragSpeed)
                --nowPage;
            else if (vec.y < -movePageByDragSpeed)
                ++nowPage;
        }
    }
    ClampPage();
}

void SelectType1::OnPointerUp(engine::PointerEventData&) {}

Vector2 SelectType1::PagePosition(int page) const
{
    Vector2 target = oldAnchoredPosition;
    const float shift = pageDistance * static_cast<float>(page);
    if (moveX) target.x -= shift;
    if (moveY) target.y -= shift;
    return target;
}

void SelectType1::Update()
{
    if (draging) return;
    engine::RectTransform* rect = rectTransfrom.Get();
    if (!rect) return;
    // Each frame covers a share of the remaining distance, so the slide slows as it nears the
    // page: a speed of 5 and a frame of 0.02 s cover a tenth.
    rect->SetAnchoredPosition(
        Vector2::Lerp(rect->GetAnchoredPosition(), PagePosition(nowPage), moveSpeed * engine::Time::DeltaTime()));
}
