#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GDEItemData.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class ItemBuyButton;

/// A row of item buttons made from one template.
class ItemListCtrl : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ItemListCtrl>& t);

    /// Replaces the buttons with one per item: the row is count x 100 by 100, button i at (i x 60 + 35, 0).
    void CreatList(const std::vector<std::shared_ptr<GDEItemData>>& datas);

    /// Hides the template.
    void Start() override;

    engine::Ref<engine::RectTransform> plane;
    engine::Ref<engine::GameObject> copyobj;
    std::vector<engine::Ref<ItemBuyButton>> list;
};
