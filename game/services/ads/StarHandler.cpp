#include "game/services/ads/StarHandler.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/services/ads/RatemeLevelHandler.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/ads/StarButton.h"
#include "game/services/analytics/AnalyticsEvent.h"
#include "game/ui/MessageBox.h"

namespace {
void CloseBox()
{
    if (MessageBox* box = MessageBox::Instance()) box->CloseMessageBox();
}

void CloseCallback()
{
    if (RatemeLevelHandler* handler = RatemeLevelHandler::UnSafeInstance()) handler->OnRatemeDialogClose();
}
}  // namespace

void StarHandler::Start()
{
    engine::GameObject* root = StarRoot.Get();
    if (!root) return;
    // Only the children that are stars are numbered, so a label beside them does not shift the ids.
    int id = 0;
    for (engine::Transform* child : root->GetTransform()->Children()) {
        if (StarButton* star = child->GetGameObject()->GetComponent<StarButton>()) {
            star->ID = id++;
            star->Handler = this;
        }
    }
}

void StarHandler::OnEnable()
{
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " display times {0}");
}

void StarHandler::FillStars(int upTo, bool selected)
{
    engine::GameObject* root = StarRoot.Get();
    if (!root) return;
    for (engine::Transform* child : root->GetTransform()->Children()) {
        StarButton* star = child->GetGameObject()->GetComponent<StarButton>();
        if (!star || star->ID > upTo) continue;
        if (engine::Image* image = child->GetGameObject()->GetComponent<engine::Image>())
            image->SetSprite(selected ? SelectedSprite : UnselectedSprite);
    }
}

void StarHandler::HoverStar(int id)
{
    FillStars(id, true);
}

void StarHandler::HoverExitStar(int id)
{
    FillStars(id, false);
}

void StarHandler::LogButtonClickEvent(const std::string& buttonType)
{
    AnalyticsEvent::LogEventCount(menuAnalyticsName + " " + buttonType + " tap times {0}");
}

void StarHandler::StarClicked()
{
    LogButtonClickEvent("ok");
    if (SDKManager* facade = SDKManager::Instance()) facade->ShowGameRatePage();
    if (RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance()) handler->OnRatemeDialogClose();
    CloseBox();
}

void StarHandler::NeverClicked()
{
    LogButtonClickEvent("never");
    if (SDKManager* facade = SDKManager::Instance())
        facade->App().SetRatemeDisabled(true);
    else
        AppInfos::SetRatemeDisabledFor(AppInfos::kDefaultRatemeKey, true);
    CloseCallback();
    CloseBox();
}

void StarHandler::MaybeClicked()
{
    LogButtonClickEvent("maybelater");
    CloseCallback();
    CloseBox();
}

void StarHandler::Reflect(engine::TypeBuilder<StarHandler>& t)
{
    t.Field("menuAnalyticsName", &StarHandler::menuAnalyticsName)
        .Field("StarRoot", &StarHandler::StarRoot)
        .Field("SelectedSprite", &StarHandler::SelectedSprite)
        .Field("UnselectedSprite", &StarHandler::UnselectedSprite)
        .Method("StarClicked", &StarHandler::StarClicked)
        .Method("NeverClicked", &StarHandler::NeverClicked)
        .Method("MaybeClicked", &StarHandler::MaybeClicked);
}
