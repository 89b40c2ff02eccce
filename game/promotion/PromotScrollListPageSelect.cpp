/*
 * Turns scroll positions into pages and back. Values are content positions measured from
 * initOffset, which Init records once; nowValue and SetNowValue convert to and from them. While a
 * drag runs, Update derives the page from the distance moved since BeginDrag; otherwise it moves
 * the content towards the value of the current page. Page changes go through
 * SetAndClampNowPageIndex, which keeps the index in range and fires the event. The page count is
 * checked again in each Update, so a list that grows or shrinks is followed.
 */
#include "game/promotion/PromotScrollListPageSelect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/promotion/PromotDebug.h"

namespace PromotSystem {

namespace {

std::string Since()
{
    return std::to_string(engine::Time::RealtimeSinceStartup());
}

// A paged view needs exactly one scroll axis. Both or neither enabled is logged, and the callers
// then read 0 or leave the vector unchanged.
bool OneAxis(engine::ScrollRect* view)
{
    if (view->horizontal != view->vertical) return true;
    PromotDebug::LogError(view->GetGameObject()->GetName() + "->  Error Scroll Direction Config! ->" + Since());
    return false;
}

}  // namespace

engine::ScrollRect* PromotScrollListPageSelect::scrollRect()
{
    // With a scroll list set, its view is taken afresh on each call, so a view that is replaced
    // there is picked up.
    if (scrollList) _scrollRect = scrollList->scrollRect;
    return _scrollRect.Get();
}

float PromotScrollListPageSelect::GetValue(engine::Vector2 vector, engine::ScrollRect* view)
{
    if (!view || !OneAxis(view)) return 0;
    return view->horizontal ? vector.x : vector.y;
}

void PromotScrollListPageSelect::SetValue(engine::Vector2& vector, engine::ScrollRect* view, float value)
{
    if (!view || !OneAxis(view)) return;
    (view->horizontal ? vector.x : vector.y) = value;
}

float PromotScrollListPageSelect::ContentPosition()
{
    engine::ScrollRect* view = scrollRect();
    if (!view || !view->content) return 0;
    return GetValue(view->content->GetAnchoredPosition(), view);
}

void PromotScrollListPageSelect::Init()
{
    if (inited) return;
    // Set before the rest runs, because SetNowValue calls Init again and would otherwise recurse
    // without end.
    inited = true;
    if (engine::ScrollRect* view = scrollRect()) {
        // This component moves the content itself; the view's own motion would fight it.
        if (view->inertia) {
            view->inertia = false;
            PromotDebug::LogError(view->GetGameObject()->GetName() + " inertia switched off ->" + Since());
        }
        if (view->movementType == engine::ScrollRect::MovementType::Elastic) {
            view->movementType = engine::ScrollRect::MovementType::Unrestricted;
            PromotDebug::LogError(view->GetGameObject()->GetName() + " elastic movement switched off ->" + Since());
        }
    }
    // The start position has to be read before SetNowValue, which adds it to the value it writes.
    initOffset = ContentPosition();
    SetNowValue(0);
    TriggerPageChangeEvent();
    CheckAndSetMaxPage();
}

float PromotScrollListPageSelect::nowValue()
{
    Init();
    return ContentPosition() - initOffset;
}

void PromotScrollListPageSelect::SetNowValue(float value)
{
    Init();
    engine::ScrollRect* view = scrollRect();
    if (!view || !view->content) return;
    engine::Vector3 p = view->content->GetAnchoredPosition3D();
    engine::Vector2 flat(p.x, p.y);
    SetValue(flat, view, initOffset + value);
    view->content->SetAnchoredPosition3D(engine::Vector3(flat.x, flat.y, 0));
}

void PromotScrollListPageSelect::SetMaxPage(int value)
{
    value = std::max(1, value);
    // Update comes here each frame with a scroll list set; returning on an unchanged count keeps
    // the event from firing each time.
    if (value == _maxPage) return;
    _maxPage = value;
    // Fewer pages can leave the current one out of range: page 4 of 5 becomes page 2 when the
    // count drops to 3.
    SetAndClampNowPageIndex(_nowPage);
}

void PromotScrollListPageSelect::SetAndClampNowPageIndex(int pageIndex, bool withoutTween)
{
    // The event below fires even if the clamped page is the one already set, so a drag raises it
    // once per Update.
    _nowPage = std::clamp(pageIndex, 0, std::max(1, _maxPage) - 1);
    TriggerPageChangeEvent();
    if (withoutTween) FixToPagePosition();
}

void PromotScrollListPageSelect::FixToPagePosition()
{
    SetNowValue(NowPageValue());
}

void PromotScrollListPageSelect::CheckAndSetMaxPage()
{
    if (scrollList) {
        SetMaxPageByCount(int(scrollList->infos.size()));
    } else if (!scrollRect()) {
        SetMaxPage(1);
    }
}

// Rounds up: 7 cards at 3 per page give 6 / 3 + 1 = 3 pages. With one card per page an empty list
// gives 0, which SetMaxPage raises to 1.
void PromotScrollListPageSelect::SetMaxPageByCount(int totalCount)
{
    // C-style division toward zero: an empty list still has its one page.
    SetMaxPage((totalCount - 1) / PerPage() + 1);
}

void PromotScrollListPageSelect::SetMaxPageByCount(int totalCount, int countPerPage)
{
    pageElementCount = countPerPage;
    SetMaxPageByCount(totalCount);
}

int PromotScrollListPageSelect::GetPageOffset(float value) const
{
    if (pageOffset == 0) return 0;
    // Rounds to the nearest page: at an offset of 100, a move of 60 is one page and 40 is none. A
    // negative offset works too, since -120 / -100 gives 1.
    return int(std::nearbyint(value / pageOffset));
}

void PromotScrollListPageSelect::BeginDrag()
{
    Init();
    oldValue = nowValue();
    nowPointDownTime = 0;
    oldPage = _nowPage;
    oldPagePosition = ContentPosition();
    dragging = true;
}

void PromotScrollListPageSelect::OnDrag(engine::PointerEventData&)
{
    if (!dragging) BeginDrag();
}

void PromotScrollListPageSelect::OnEndDrag(engine::PointerEventData&)
{
    if (!dragging) return;
    dragging = false;
    moveOffset = ContentPosition() - oldPagePosition;
    // A flick counts only if the drag has not changed the page by itself, so one gesture cannot
    // step twice. With an offset of 100, a quick move of 40 rounds to no page and is stepped here;
    // the sign of the product tells forward from back.
    if (_nowPage == oldPage && nowPointDownTime < quickPageStepDuration &&
        std::fabs(moveOffset) >= quickPageStepMinOffset)
        PageStep(pageOffset * moveOffset > 0 ? 1 : -1);
    moveOffset = 0;
    oldValue = NowPageValue();
}

void PromotScrollListPageSelect::Update()
{
    CheckAndSetMaxPage();
    const float dt = engine::Time::UnscaledDeltaTime();
    float value;
    if (dragging) {
        nowPointDownTime += dt;
        moveOffset = ContentPosition() - oldPagePosition;
        // Counted from the page at the start of the drag, not from the current one, or the same
        // distance would be added again each frame.
        SetAndClampNowPageIndex(oldPage + GetPageOffset(moveOffset));
        value = oldValue + moveOffset;
    } else {
        const float current = nowValue();
        const float target = GetNearstTargetValue(current, NowPageValue());
        if (current == target) {
            _inSnapingPosition = false;
            return;
        }
        // A linear move by a page offset of 0 would never arrive: that case glides instead.
        if (forceLinerMoveTime > 0 && pageOffset != 0) {
            // At an offset of 100 and a time of 0.5 the speed is 200 per second, or 4 in a frame
            // of 0.02 s. The min and max below keep the last step from passing the target.
            const float step = std::fabs(pageOffset) / forceLinerMoveTime * dt;
            value = current < target ? std::min(target, current + step) : std::max(target, current - step);
        } else if (std::fabs(target - current) > 0.1f) {
            value = engine::Mathf::SmoothDamp(current, target, velocity, smoothTime, 1e30f, dt);
        } else {
            value = target;
        }
    }
    SetNowValue(value);
    _inSnapingPosition = true;
}

void PromotScrollListPageSelect::Reflect(engine::TypeBuilder<PromotScrollListPageSelect>& t)
{
    t.Field("pageChangeEvent", &PromotScrollListPageSelect::pageChangeEvent)
        .Field("scrollList", &PromotScrollListPageSelect::scrollList)
        .Field("pageElementCount", &PromotScrollListPageSelect::pageElementCount)
        .Field("_maxPage", &PromotScrollListPageSelect::_maxPage)
        .Field("pageOffset", &PromotScrollListPageSelect::pageOffset)
        .Field("forceLinerMoveTime", &PromotScrollListPageSelect::forceLinerMoveTime)
        .Field("smoothTime", &PromotScrollListPageSelect::smoothTime)
        .Field("quickPageStepDuration", &PromotScrollListPageSelect::quickPageStepDuration)
        .Field("quickPageStepMinOffset", &PromotScrollListPageSelect::quickPageStepMinOffset)
        .Method("FixToPagePosition", &PromotScrollListPageSelect::FixToPagePosition)
        .Method("TriggerPageChangeEvent", &PromotScrollListPageSelect::TriggerPageChangeEvent);
}

}  // namespace PromotSystem
