/*
 * Polls the lock state of the listed buttons and switches the objects that depend on it.
 * CheckShowItems sorts the objects of all live buttons into a show and a hide list, takes out of
 * the hide list what is also to be shown, then applies both. Start runs the same pass as Update.
 */
#include "game/frontend/ModeUnlockStateItems.h"

#include <algorithm>

#include "game/frontend/ModeSelect.h"
#include "game/frontend/UnlockTypePanel.h"

void ModeUnlockStateItems::Start()
{
    CheckShowItems();
}

void ModeUnlockStateItems::Update()
{
    CheckShowItems();
}

void ModeUnlockStateItems::CheckShowItems()
{
    // Built anew on every check: the lists never hold an object past the call.
    std::vector<engine::GameObject*> showItems, hideItems;
    for (const engine::Ref<ModeSelectBaseButton>& ref : modeList) {
        const ModeSelectBaseButton* button = ref.Get();
        if (!button) continue;
        const bool unlocked = button->isUnlock();
        AddItem(showItems, hideItems, unlocked, button->hasUnLockStateItems);
        AddItem(showItems, hideItems, !unlocked, button->lockStateItems);
    }
    // Keeps a shared object from being switched off and on again each frame: hide {A, B} with show
    // {B} leaves hide {A}.
    CullItems(hideItems, showItems);
    // Hiding comes first, so an object left in the hide list as a duplicate still ends up shown.
    UnlockTypePanel::ToggleOjectActive(false, hideItems);
    UnlockTypePanel::ToggleOjectActive(true, showItems);
}

void ModeUnlockStateItems::GetModeList()
{
    modeList = ModeSelect::ModeButtonsByX(GetGameObject());
}

void ModeUnlockStateItems::AddItem(std::vector<engine::GameObject*>& showItems,
                                   std::vector<engine::GameObject*>& hideItems, bool flag,
                                   const std::vector<engine::Ref<engine::GameObject>>& items)
{
    std::vector<engine::GameObject*>& to = flag ? showItems : hideItems;
    for (const engine::Ref<engine::GameObject>& item : items)
        if (engine::GameObject* live = item.Get()) to.push_back(live);
}

void ModeUnlockStateItems::CullItems(std::vector<engine::GameObject*>& allItems,
                                     const std::vector<engine::GameObject*>& targetCullItems)
{
    for (engine::GameObject* cull : targetCullItems) {
        auto at = std::find(allItems.begin(), allItems.end(), cull);
        // One erase per entry; the search may return end(), which erase must not be given.
        if (at != allItems.end()) allItems.erase(at);
    }
}

void ModeUnlockStateItems::Reflect(engine::TypeBuilder<ModeUnlockStateItems>& t)
{
    t.Field("modeList", &ModeUnlockStateItems::modeList)
        .Method("CheckShowItems", &ModeUnlockStateItems::CheckShowItems)
        .Method("GetModeList", &ModeUnlockStateItems::GetModeList);
}
