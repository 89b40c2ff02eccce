/*
 * Clones an icon template and a page background into a paged grid. MakeList makes the icons in
 * order, adds a background at the first icon of each page, then places the icons by formula or
 * from LevelPosition. SavePositions copies the current places into LevelPosition for the by-hand
 * mode. A full run destroys both templates, so a later one has nothing to clone.
 */
#include "game/frontend/LevelListMaker.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/ui/RectTransform.h"

namespace {
engine::RectTransform* Rect(engine::GameObject* go)
{
    // Null for a null object and also for one whose transform is not a RectTransform; callers skip
    // both.
    return go ? dynamic_cast<engine::RectTransform*>(go->GetTransform()) : nullptr;
}

engine::GameObject* CopyOf(engine::GameObject* original, const std::string& name)
{
    engine::GameObject* copy = engine::Instantiate(original, original->GetTransform()->GetParent(), false);
    if (!copy) return nullptr;
    copy->GetTransform()->SetLocalScale(original->GetTransform()->GetLocalScale());
    copy->SetName(name);
    return copy;
}
}  // namespace

void LevelListMaker::Awake()
{
    if (autoMaker) MakeList(makeNumber);
}

void LevelListMaker::Update()
{
    // Repeats the layout each frame, so changed spacing shows at once. It uses the formula even in
    // by-hand mode and then replaces the hand positions.
    if (freashPosition && !list.empty()) FreashPosition();
}

int LevelListMaker::GetLevelPage(int level) const
{
    const int per = GetPageCountPer();
    // With 5 x 2 tiles, level 10 gives 9 / 10 = page 0 and level 11 gives 10 / 10 = page 1. A page
    // size of 0 or less gives page 0.
    return per > 0 ? (level - 1) / per : 0;
}

std::vector<engine::Ref<engine::GameObject>> LevelListMaker::MakeList(int number)
{
    list.clear();
    engine::GameObject* icon = copyLevel.Get();
    if (!icon) {
        engine::Log::Warning("LevelListMaker: no icon template", this);
        return list;
    }
    engine::GameObject* page = pagebg.Get();
    // At least 1, because it is a divisor below.
    const int per = GetPageCountPer() > 0 ? GetPageCountPer() : 1;
    int p = 0;
    for (int k = 0;; ++k) {
        list.emplace_back(CopyOf(icon, icon->GetName() + "_" + std::to_string(k)));
        // p counts the backgrounds made so far, so this holds once per page: with 10 icons a page
        // it is met at k = 0, 10 and 20, giving 3 backgrounds for 30 icons.
        if (page && p == k / per) {
            engine::GameObject* bg = CopyOf(page, page->GetName() + "_" + std::to_string(p));
            if (engine::RectTransform* rect = Rect(bg)) {
                const float step = pageDistance * static_cast<float>(p);
                rect->SetAnchoredPosition(useYDir ? engine::Vector2{0.0f, step} : engine::Vector2{step, 0.0f});
            }
            if (bg) bg->GetTransform()->SetAsFirstSibling();
            ++p;
        }
        // Tested after the icon is made, so a number of 0 or less still gives one icon.
        if (k + 1 >= number) break;
        // Stopping at this cap skips the layout and keeps the templates.
        if (k + 1 >= 999999) return list;
    }
    if (FreashPosition_ByHand)
        FreashPosition_Hand();
    else
        FreashPosition();
    // Only now, as every clone above is made from these originals.
    engine::Destroy(icon);
    if (page) engine::Destroy(page);
    return list;
}

void LevelListMaker::FreashPosition()
{
    const int per = GetPageCountPer() > 0 ? GetPageCountPer() : 1;
    const int columns = tileX > 0 ? tileX : 1;
    for (size_t i = 0; i < list.size(); ++i) {
        engine::RectTransform* rect = Rect(list[i].Get());
        if (!rect) continue;
        const int n = static_cast<int>(i);
        // Page, row and column of icon n. With the defaults, n = 17 gives page 1, row 1, column 2
        // and so (1280 + 20, 10) = (1300, 10), or (20, 1290) with useYDir.
        const float b = static_cast<float>(n / per), r = static_cast<float>(n % per / columns),
                    c = static_cast<float>(n % columns);
        engine::Vector2 at = useYDir ? engine::Vector2{tileXDistance * c, pageDistance * b + tileYDistance * r}
                                     : engine::Vector2{pageDistance * b + tileXDistance * c, tileYDistance * r};
        rect->SetAnchoredPosition({at.x + positionOffset.x, at.y + positionOffset.y});
    }
}

void LevelListMaker::FreashPosition_Hand()
{
    for (size_t i = 0; i < list.size(); ++i) {
        engine::RectTransform* rect = Rect(list[i].Get());
        if (!rect) continue;
        // i only grows, so later icons would lack a position too; one warning is enough, and they
        // stay where they are.
        if (i >= LevelPosition.size()) {
            engine::Log::Warning("LevelListMaker: no hand position for icon " + std::to_string(i), this);
            return;
        }
        rect->SetAnchoredPosition({LevelPosition[i].x, LevelPosition[i].y});
    }
}

void LevelListMaker::SavePositions()
{
    LevelPosition.clear();
    for (const engine::Ref<engine::GameObject>& go : list)
        if (engine::RectTransform* rect = Rect(go.Get())) {
            // The place read here already includes positionOffset, and FreashPosition_Hand does
            // not add it again, so saved places come back unchanged.
            const engine::Vector2 at = rect->GetAnchoredPosition();
            LevelPosition.push_back({at.x, at.y, 0.0f});
        }
}

// The list is the one data field left out; MakeList fills it at run time.
void LevelListMaker::Reflect(engine::TypeBuilder<LevelListMaker>& t)
{
    t.Field("copyLevel", &LevelListMaker::copyLevel)
        .Field("pagebg", &LevelListMaker::pagebg)
        .Field("tileX", &LevelListMaker::tileX)
        .Field("tileY", &LevelListMaker::tileY)
        .Field("tileXDistance", &LevelListMaker::tileXDistance)
        .Field("tileYDistance", &LevelListMaker::tileYDistance)
        .Field("pageDistance", &LevelListMaker::pageDistance)
        .Field("makeNumber", &LevelListMaker::makeNumber)
        .Field("positionOffset", &LevelListMaker::positionOffset)
        .Field("useYDir", &LevelListMaker::useYDir)
        .Field("autoMaker", &LevelListMaker::autoMaker)
        .Field("freashPosition", &LevelListMaker::freashPosition)
        .Field("FreashPosition_ByHand", &LevelListMaker::FreashPosition_ByHand)
        .Field("LevelPosition", &LevelListMaker::LevelPosition);
}
