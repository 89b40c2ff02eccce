/*
 * Builds a line of image objects, one per page, and repaints them every frame from the selector's
 * current page, so a page change needs no notification. Start schedules Creat, which fills
 * `points` and positions them. Until then the list is empty and the per-frame work does nothing.
 */
#include "game/ui/PagePoint1.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PageSelect.h"

using engine::Image;

void PagePoint1::Reflect(engine::TypeBuilder<PagePoint1>& t)
{
    t.Field("choosePoint", &PagePoint1::choosePoint)
        .Field("noChoosePoint", &PagePoint1::noChoosePoint)
        .Field("points", &PagePoint1::points)
        .Field("xDistance", &PagePoint1::xDistance)
        .Field("yDistance", &PagePoint1::yDistance)
        .Field("positionOffset", &PagePoint1::positionOffset)
        .Field("selector", &PagePoint1::selector)
        .Field("freashPositionInRuntime", &PagePoint1::freashPositionInRuntime)
        .Method("Creat", &PagePoint1::Creat)
        .Method("FreashPosition", &PagePoint1::FreashPosition)
        .Method("FreashPoint", &PagePoint1::FreashPoint);
}

void PagePoint1::Start()
{
    // Only the references are dropped: objects listed here beforehand stay in the scene, and Creat
    // will not destroy them.
    points.clear();
    // The string is the name under which Reflect registers the method, so the two must change
    // together.
    Invoke("Creat", 0.1f);
}

void PagePoint1::Creat()
{
    for (const auto& point : points)
        if (Image* image = point.Get()) engine::Destroy(image->GetGameObject());
    points.clear();
    const PageSelect* pages = selector.Get();
    // Without a selector no dots are built.
    const int count = pages ? pages->maxPage : 0;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* dot = engine::GameObject::CreateWithTransform("point" + std::to_string(i), "RectTransform");
        engine::Transform* transform = dot->GetTransform();
        transform->SetParent(GetTransform(), false);
        transform->SetLocalScale(engine::Vector3::One());
        // A dot has zero size until FreashPoint gives it a sprite and that sprite's native size.
        if (auto* rect = engine::RectTransform::Of(transform)) rect->SetSizeDelta(engine::Vector2::Zero());
        points.emplace_back(dot->AddComponent<Image>());
    }
    FreashPosition();
}

void PagePoint1::FreashPosition()
{
    for (size_t i = 0; i < points.size(); ++i) {
        Image* image = points[i].Get();
        engine::RectTransform* rect = image ? image->GetRectTransform() : nullptr;
        if (!rect) continue;
        const float n = static_cast<float>(i);
        // With xDistance 10, yDistance 0 and an offset of (-20, 0), the first three dots sit at x
        // = -20, -10 and 0.
        rect->SetAnchoredPosition(engine::Vector2(xDistance * n, yDistance * n) + positionOffset);
    }
}

void PagePoint1::FreashPoint()
{
    // The clamp below needs at least one dot: an empty list would make its upper bound -1, below
    // the lower bound 0.
    if (points.empty()) return;
    // Resetting all dots first means the previously marked page need not be remembered.
    for (const auto& point : points) {
        if (Image* image = point.Get()) {
            image->SetSprite(noChoosePoint);
            image->SetNativeSize();
        }
    }
    const PageSelect* pages = selector.Get();
    const int last = static_cast<int>(points.size()) - 1;
    // With five dots, page 7 marks dot 4 and page -1 marks dot 0.
    const int page = std::clamp(pages ? pages->nowPage : 0, 0, last);
    if (Image* image = points[static_cast<size_t>(page)].Get()) {
        image->SetSprite(choosePoint);
        image->SetNativeSize();
    }
}

void PagePoint1::Update()
{
    if (freashPositionInRuntime) FreashPosition();
    FreashPoint();
}
