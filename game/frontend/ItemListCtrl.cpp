/*
 * Fills a row with clones of one button template and gives each clone its item through LoadData.
 * The list remembers the buttons made, so that the next CreatList call can destroy them before it
 * builds new ones. Start hides the template, and each clone is activated on its own.
 */
#include "game/frontend/ItemListCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/ObjectCloner.h"
#include "game/frontend/ItemBuyButton.h"

void ItemListCtrl::Reflect(engine::TypeBuilder<ItemListCtrl>& t)
{
    t.Field("plane", &ItemListCtrl::plane).Field("copyobj", &ItemListCtrl::copyobj).Field("list", &ItemListCtrl::list);
}

void ItemListCtrl::Start()
{
    if (engine::GameObject* original = copyobj.Get()) original->SetActive(false);
}

void ItemListCtrl::CreatList(const std::vector<std::shared_ptr<GDEItemData>>& datas)
{
    for (const engine::Ref<ItemBuyButton>& b : list)
        if (ItemBuyButton* live = b.Get()) engine::Destroy(live->GetGameObject());
    // Emptied before the checks below, so a call without a row or template leaves no old entries
    // behind.
    list.clear();
    engine::RectTransform* row = plane.Get();
    engine::GameObject* original = copyobj.Get();
    if (!row || !original) {
        engine::Log::Warning("ItemListCtrl: no row or no button template", this);
        return;
    }
    row->SetSizeDelta({static_cast<float>(datas.size()) * 100.0f, 100.0f});
    for (size_t i = 0; i < datas.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(original, row, false);
        // A failed clone leaves a gap in the row, since positions follow i and not the number
        // made: button 2 stays at 155.
        if (!copy) continue;
        copy->GetTransform()->SetLocalScale(engine::Vector3(1, 1, 1));
        copy->SetActive(true);
        if (engine::RectTransform* rect = engine::RectTransform::Of(copy->GetTransform()))
            rect->SetAnchoredPosition({static_cast<float>(i) * 60.0f + 35.0f, 0.0f});
        ItemBuyButton* button = copy->GetComponent<ItemBuyButton>();
        if (!button) {
            engine::Log::Warning("ItemListCtrl: the button template carries no ItemBuyButton", this);
            continue;
        }
        button->LoadData(datas[i]);
        list.emplace_back(button);
    }
}
