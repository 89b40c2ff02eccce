/*
 * Runs one back step for each accepted click and, when checkifNeedItem is set, keeps the button's
 * visibility in line with whether such a step exists. OnBackAction and NeedBackButton test the
 * same conditions, one to act and the other to answer, so a step added to one belongs in the other
 * too. Both first clear the manager's null items, so that these do not count towards the stack
 * size.
 */
#include "game/ui/widget/MainBackButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/core/ChangeScene.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/LevelAndScenePanelControl.h"
#include "game/ui/widget/WidgetManager.h"
#include "game/ui/widget/WidgetPopAndCacheButton.h"

using Druvex::Widget::WidgetManager;

namespace {
// The level map's panel of the lobby, when one is there and shown.
LevelAndScenePanelControl* ShownLevelMap()
{
    LevelAndScenePanelControl* panel = LevelAndScenePanelControl::instance();
    return panel && panel->isShow ? panel : nullptr;
}
}  // namespace

void MainBackButton::Reflect(engine::TypeBuilder<MainBackButton>& t)
{
    t.Field("backButton", &MainBackButton::backButton)
        .Field("backSceneName", &MainBackButton::backSceneName)
        .Field("clickMinInterval", &MainBackButton::clickMinInterval)
        .Field("lastClickTime", &MainBackButton::lastClickTime)
        .Field("checkifNeedItem", &MainBackButton::checkifNeedItem)
        .Field("conflitItems", &MainBackButton::conflitItems)
        .Method("OnBackClick", &MainBackButton::OnBackClick);
}

void MainBackButton::OnEnable()
{
    // The binding lasts until OnDestroy, so enabling the component again must not add a second
    // listener, which would run OnBackClick twice per click.
    if (bound_) return;
    bound_ = true;
    // With the default interval of 1, a first click at 0.2 s gives 0.2 - (-1) = 1.2 and passes.
    lastClickTime = -1.0f;
    if (!backButton) backButton = GetComponent<engine::Button>();
    if (engine::Button* b = backButton.Get()) listenerId_ = b->onClick.AddListener(this, &MainBackButton::OnBackClick);
}

void MainBackButton::OnDestroy()
{
    if (engine::Button* b = backButton.Get()) b->onClick.RemoveListener(listenerId_);
}

void MainBackButton::OnBackClick()
{
    float now = engine::Time::RealtimeSinceStartup();
    // A dropped click leaves lastClickTime alone: after one accepted at 10.0, a click at 10.6 is
    // dropped and one at 11.0 passes.
    if (now - lastClickTime < clickMinInterval) {
        engine::Log::Error("Ignore Double Click", GetGameObject());
        return;
    }
    lastClickTime = now;
    OnBackAction(this, backSceneName);
}

bool MainBackButton::OnBackAction(engine::Component* sender, const std::string& backSceneName)
{
    WidgetManager* manager = WidgetManager::Instance();
    if (manager) manager->ClearNullItems();
    bool stepped = true;
    if (WidgetPopAndCacheButton::CheckPushCacheWidgets(false)) {
        WidgetPopAndCacheButton::PushCacheWidgets();
    } else if (manager && manager->nowStackSize() > 0) {
        manager->Pop(true);
    } else if (LevelAndScenePanelControl* map = ShownLevelMap()) {
        map->Hide();
    } else if (!backSceneName.empty()) {
        ChangeScene::StartChange(backSceneName, 2.0f);
    } else {
        stepped = false;
    }
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(sender, "SetAllUnchoosed");
    return stepped;
}

bool MainBackButton::NeedBackButton(const std::string& backSceneName)
{
    WidgetManager* manager = WidgetManager::Instance();
    if (manager) manager->ClearNullItems();
    if (WidgetPopAndCacheButton::CheckPushCacheWidgets(false)) return true;
    if (manager && manager->nowStackSize() > 0) return true;
    return ShownLevelMap() != nullptr || !backSceneName.empty();
}

void MainBackButton::Update()
{
    if (!checkifNeedItem) return;
    bool need = NeedBackButton(backSceneName);
    engine::Transform* node = backButton ? backButton->GetTransform() : GetTransform();
    // Zero scale hides the button yet leaves its object active, so this component keeps updating
    // even when it sits on that object.
    node->SetLocalScale(need ? engine::Vector3(1, 1, 1) : engine::Vector3(0, 0, 0));
    std::vector<engine::Ref<engine::GameObject>> items = conflitItems;
    // An item is touched only when its active state equals need, the opposite of the state wanted
    // for it.
    for (auto& ref : items)
        if (engine::GameObject* go = ref.Get(); go && go->ActiveSelf() == need) go->SetActive(!need);
}
