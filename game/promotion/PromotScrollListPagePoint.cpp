/*
 * Keeps a set of page dots in step with a page selector: it makes the dots, marks the one for the
 * current page and lines them up. FreshPointIndex is the main way in; it has CheckPointCount
 * supply the dots first, then passes them one by one to SetPointState. FreshPositions runs when
 * CheckPointCount gets past its early returns, and per frame if Update is told to. Page number and
 * page count are read from the selector at each refresh, so nothing here stores them.
 */
#include "game/promotion/PromotScrollListPagePoint.h"

#include "engine/core/GameObject.h"
#include "game/promotion/PromotScrollList.h"

namespace PromotSystem {

void PromotScrollListPagePoint::Start()
{
    // Without a prefab, one is built from spriteOn at its native size. Prefab and parent must both
    // be settled before the forced refresh below, because CheckPointCount reads them.
    if (!pointPrefab && spriteChangeState && useNativeSize) {
        engine::GameObject* go = engine::GameObject::CreateWithTransform("pointPrefab", "RectTransform");
        go->GetTransform()->SetParent(GetTransform(), false);
        engine::Image* image = go->AddComponent<engine::Image>();
        image->SetSprite(spriteOn);
        image->SetNativeSize();
        pointPrefab = image;
    }
    if (!pointParent) pointParent = engine::RectTransform::Of(this);
    FreshPointIndex(true);
}

void PromotScrollListPagePoint::Update()
{
    if (alwayFreshPointState) FreshPointIndex(false);
    if (alwaySetPointPosition) FreshPositions();
}

void PromotScrollListPagePoint::FreshPointIndex(bool ignorePreState)
{
    PromotScrollListPageSelect* select = scrollPageSelect.Get();
    if (!select) return;
    CheckPointCount(ignorePreState);
    bool lost = false;
    for (size_t i = 0; i < pointList.size(); ++i) {
        if (!pointList[i]) {
            lost = true;
            continue;
        }
        SetPointState(pointList[i].Get(), int(i) == select->nowPage(), ignorePreState);
    }
    // A destroyed dot leaves a null entry that still counts towards the list size, so the count
    // check is forced in order to reach MakeItems.
    if (lost) CheckPointCount(true);
}

void PromotScrollListPagePoint::CheckPointCount(bool ignorePreState)
{
    PromotScrollListPageSelect* select = scrollPageSelect.Get();
    if (!select) return;
    const int pages = select->maxPage();
    // Unforced, the work is done only when dots are missing and there is more than one page: with
    // 5 pages, a list of 5 dots returns here.
    if (!ignorePreState && (int(pointList.size()) >= pages || pages <= 1)) return;
    const size_t before = pointList.size();
    PromotScrollList::MakeItems(pointList, pointPrefab.Get(), pages);
    for (size_t i = 0; i < pointList.size(); ++i) {
        engine::Image* dot = pointList[i].Get();
        // Dots that were listed before and still sit under pointParent are left alone; new ones,
        // or ones found under another parent, are moved and scaled like the prefab.
        if (!dot || (i < before && dot->GetTransform()->GetParent() == pointParent.Get())) continue;
        if (pointParent) dot->GetTransform()->SetParent(pointParent.Get(), false);
        if (pointPrefab) dot->GetTransform()->SetLocalScale(pointPrefab->GetTransform()->GetLocalScale());
    }
    FreshPositions();
}

void PromotScrollListPagePoint::SetPointState(engine::Image* point, bool on, bool ignorePreState)
{
    if (!point) return;
    if (spriteChangeState) {
        const auto& sprite = on ? spriteOn : spriteOff;
        // A matching sprite is not set again, which keeps per-frame refreshes cheap. The native
        // size is taken anew with the sprite because the two sprites may differ in size.
        if (ignorePreState || point->GetSprite() != sprite) {
            point->SetSprite(sprite);
            if (useNativeSize) point->SetNativeSize();
        }
    }
    if (colorChangeState) {
        const engine::Color& color = on ? colorOn : colorOff;
        const engine::Color& now = point->color;
        if (ignorePreState || now.r != color.r || now.g != color.g || now.b != color.b || now.a != color.a)
            point->color = color;
    }
}

void PromotScrollListPagePoint::FreshPositions()
{
    PromotScrollListPageSelect* select = scrollPageSelect.Get();
    if (!select || !setPointPosiiton) return;
    // The distance from first to last dot: 5 pages at offset (50, 0) span 200. Centred, the first
    // dot goes to x = -100 and the last to 100; in the right column they run from -200 to 0.
    const engine::Vector2 span = pointOffset * float(select->maxPage() - 1);
    // An alignment value of 4 splits into column 1 and row 1, the centre both ways.
    const int a = int(positionAlignment);
    const int column = a % 3;  // left, centre, right
    const int row = a / 3;     // upper, middle, lower
    const float x = column == 0 ? 0 : column == 1 ? -span.x / 2 : -span.x;
    const float y = row == 0 ? -span.y : row == 1 ? -span.y / 2 : 0;
    pointInitPosition = engine::Vector2(x, y);
    for (size_t i = 0; i < pointList.size(); ++i)
        if (engine::RectTransform* rect = pointList[i] ? engine::RectTransform::Of(pointList[i].Get()) : nullptr)
            rect->SetAnchoredPosition(pointInitPosition + pointOffset * float(i));
}

// FreshPointIndex is overloaded, so the cast is needed to pick the form without arguments.
void PromotScrollListPagePoint::Reflect(engine::TypeBuilder<PromotScrollListPagePoint>& t)
{
    t.Field("scrollPageSelect", &PromotScrollListPagePoint::scrollPageSelect)
        .Field("alwayFreshPointState", &PromotScrollListPagePoint::alwayFreshPointState)
        .Field("spriteChangeState", &PromotScrollListPagePoint::spriteChangeState)
        .Field("useNativeSize", &PromotScrollListPagePoint::useNativeSize)
        .Field("spriteOn", &PromotScrollListPagePoint::spriteOn)
        .Field("spriteOff", &PromotScrollListPagePoint::spriteOff)
        .Field("colorChangeState", &PromotScrollListPagePoint::colorChangeState)
        .Field("colorOn", &PromotScrollListPagePoint::colorOn)
        .Field("colorOff", &PromotScrollListPagePoint::colorOff)
        .Field("setPointPosiiton", &PromotScrollListPagePoint::setPointPosiiton)
        .Field("alwaySetPointPosition", &PromotScrollListPagePoint::alwaySetPointPosition)
        .Field("pointOffset", &PromotScrollListPagePoint::pointOffset)
        .Field("positionAlignment", &PromotScrollListPagePoint::positionAlignment)
        .Field("pointPrefab", &PromotScrollListPagePoint::pointPrefab)
        .Field("pointParent", &PromotScrollListPagePoint::pointParent)
        .Method("FreshPointIndex",
                static_cast<void (PromotScrollListPagePoint::*)()>(&PromotScrollListPagePoint::FreshPointIndex));
}

}  // namespace PromotSystem
