#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/ui/widget/Widget.h"

/// The shop panel: its close button and coin display only inside a level.
class ShopW : public Druvex::Widget::Widget {
public:
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::GameObject> Coins;

    void OnShopShow();
    void OnShopHide();
    void Awake() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<ShopW>& t);
};
