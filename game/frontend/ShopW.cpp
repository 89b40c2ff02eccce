#include "game/frontend/ShopW.h"

#include "engine/scene/SceneManager.h"
#include "game/ui/UITween.h"

void ShopW::Awake()
{
    Widget::Awake();
    OnShow.AddListener(this, &ShopW::OnShopShow);
    OnHide.AddListener(this, &ShopW::OnShopHide);
}

void ShopW::Update()
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    const bool inLevel = scenes && scenes->GetActiveScene().name == "ingame";
    if (engine::GameObject* go = closeBtn.Get(); go && go->ActiveSelf() != inLevel) go->SetActive(inLevel);
    if (engine::GameObject* go = Coins.Get(); go && go->ActiveSelf() != inLevel) go->SetActive(inLevel);
}

void ShopW::OnShopShow()
{
    UITween::HideTween("CoinAdder");
}

void ShopW::OnShopHide()
{
    UITween::ShowTween("CoinAdder");
}

void ShopW::Reflect(engine::TypeBuilder<ShopW>& t)
{
    t.Field("closeBtn", &ShopW::closeBtn).Field("Coins", &ShopW::Coins);
}
