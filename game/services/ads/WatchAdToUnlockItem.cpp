/*
 * Shows one shared offer popup and reports the player's choice to the object that asked for it.
 * AddInfo stores the caller and two method names; OnBuy sends the first at once, while OnWatchAd
 * only starts a video and OnRewardAdCompleted sends the second. Each successful AddInfo replaces
 * the stored caller and names, so a reply goes to the latest request.
 */
#include "game/services/ads/WatchAdToUnlockItem.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ads/NoVideoTip.h"
#include "game/services/ads/SDKManager.h"
#include "game/ui/UITween.h"

void WatchAdToUnlockItem::AddInfo(engine::GameObject* target, const std::string& infoText, const std::string& itemtext,
                                  const std::string& buyFunction, const std::string& watchadFunction)
{
    // The first call looks the popup up instead of running the tween; later calls run the tween
    // for the registered one.
    if (sington)
        UITween::ShowTween(kTweenName);
    else
        sington = engine::FindObjectOfType<WatchAdToUnlockItem>();
    WatchAdToUnlockItem* popup = sington.Get();
    if (!popup) {
        engine::Log::Error("WatchAdToUnlockItem: no active popup in the loaded scenes; the offer is not shown");
        return;
    }
    engine::Transform* transform = popup->GetGameObject()->GetTransform();
    transform->SetLocalScale(engine::Vector3(1, 1, 1));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform)) rect->SetAnchoredPosition(engine::Vector2(0, 0));
    if (engine::Text* text = popup->info.Get()) text->SetText(infoText);
    if (engine::Text* text = popup->itembuyText.Get()) text->SetText(itemtext);
    popup->messTarget = target;
    popup->buyFunction = buyFunction;
    popup->watchadFunction = watchadFunction;
}

void WatchAdToUnlockItem::CloseInfo()
{
    if (sington) UITween::HideTween(kTweenName);
}

void WatchAdToUnlockItem::Close()
{
    UITween::HideTween(kTweenName);
}

void WatchAdToUnlockItem::Reply(const std::string& method)
{
    // An empty name means there is no reply to send; OnBuy still closes the popup afterwards.
    if (method.empty()) return;
    // The caller may be gone by the time the player answers; a null here only logs a warning.
    engine::GameObject* target = messTarget.Get();
    if (!target) {
        engine::Log::Warning("WatchAdToUnlockItem: no caller for the reply " + method, this);
        return;
    }
    target->SendMessage(method, engine::SendMessageOptions::DontRequireReceiver);
}

void WatchAdToUnlockItem::OnBuy()
{
    Reply(buyFunction);
    Close();
}

void WatchAdToUnlockItem::OnWatchAd()
{
    // Without a video reply to send, the button does nothing and the popup stays open.
    if (watchadFunction.empty()) return;
    if (SDKManager::IsRewardAdReady()) {
        if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(this);
    } else {
        // The popup is not closed here, so the player can still buy or try again.
        NoVideoTip::Show(GetGameObject());
    }
}

void WatchAdToUnlockItem::OnRewardAdCompleted()
{
    Reply(watchadFunction);
    Close();
}

void WatchAdToUnlockItem::Update()
{
    // Checked on every update, so the picture follows ad readiness while the popup is open.
    if (engine::Image* image = buttonimage.Get()) image->SetSprite(SDKManager::IsRewardAdReady() ? havead : noad);
}

void WatchAdToUnlockItem::Reflect(engine::TypeBuilder<WatchAdToUnlockItem>& t)
{
    t.Field("info", &WatchAdToUnlockItem::info)
        .Field("itembuyText", &WatchAdToUnlockItem::itembuyText)
        .Field("buttonimage", &WatchAdToUnlockItem::buttonimage)
        .Field("havead", &WatchAdToUnlockItem::havead)
        .Field("noad", &WatchAdToUnlockItem::noad)
        .Method("Close", &WatchAdToUnlockItem::Close)
        .Method("OnBuy", &WatchAdToUnlockItem::OnBuy)
        .Method("OnWatchAd", &WatchAdToUnlockItem::OnWatchAd);
}
