/*
 * Keeps a static list of the enabled anchors: enabling appends and disabling removes, so the
 * list's order is the order of enabling. Lookups by kind read that list, and the one for the
 * dialog node falls back to a search by object name.
 */
#include "game/ui/FinalPosition.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void FinalPosition::Reflect(engine::TypeBuilder<FinalPosition>& t)
{
    t.Field("positionType", &FinalPosition::positionType);
}

void FinalPosition::AddToList(FinalPosition* item)
{
    if (!item) return;
    bool listed = std::any_of(positionList.begin(), positionList.end(),
                              [item](const engine::Ref<FinalPosition>& r) { return r.Get() == item; });
    if (!listed) positionList.emplace_back(item);
}

void FinalPosition::RemoveFromList(FinalPosition* item)
{
    // Destroyed entries go too: they can never be found again.
    std::erase_if(positionList, [item](const engine::Ref<FinalPosition>& r) { return r.IsEmpty() || r.Get() == item; });
}

FinalPosition* FinalPosition::GetFinalPosition(PositionType type)
{
    // Walking backwards lets the latest entry win: of two FWindow anchors enabled in turn the
    // second is returned, and once it is disabled, the first again.
    for (auto it = positionList.rbegin(); it != positionList.rend(); ++it)
        if (FinalPosition* anchor = it->Get(); anchor && anchor->positionType == type) return anchor;
    return nullptr;
}

engine::Transform* FinalPosition::GetFWindow()
{
    if (FinalPosition* anchor = GetFinalPosition(PositionType::FWindow)) return anchor->GetTransform();
    if (engine::GameObject* named = engine::GameObject::Find("FWindow")) return named->GetTransform();
    return nullptr;
}

void FinalPosition::OnEnable()
{
    AddToList(this);
}

void FinalPosition::OnDisable()
{
    RemoveFromList(this);
}
