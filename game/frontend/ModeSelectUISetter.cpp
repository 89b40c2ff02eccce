/*
 * Asks each configured mode button whether its mode is current and switches the scene objects to
 * match. The parameterless SetModeUI fills flags in modeItems order, and the overload sorts the
 * items into a show and a hide list before it switches an object. Awake or Start makes the first
 * pass, depending on setInAwake; later passes can come through the "SetModeUI" notification.
 */
#include "game/frontend/ModeSelectUISetter.h"

#include "engine/scene/SceneManager.h"
#include "game/core/NotificationCenter.h"

void ModeSelectUISetter::ModeItems::Reflect(engine::TypeBuilder<ModeItems>& t)
{
    t.Field("modeType", &ModeItems::modeType)
        .Field("initAction", &ModeItems::initAction)
        .Field("items", &ModeItems::items);
}

void ModeSelectUISetter::Awake()
{
    if (setInAwake) SetModeUI();
}

void ModeSelectUISetter::Start()
{
    Observe();
    if (engine::SceneManager* scenes = engine::SceneManager::Get()) {
        engine::Ref<ModeSelectUISetter> self(this);
        // The listener holds a Ref and looks it up at call time, so a scene load after this object
        // is gone does nothing. It only renews the observer registration.
        sceneListener_ = scenes->AddSceneLoadedListener([self](auto&&...) {
            if (ModeSelectUISetter* live = self.Get()) live->Observe();
        });
    }
    if (!setInAwake) SetModeUI();
}

void ModeSelectUISetter::OnDestroy()
{
    // A negative id means Start never got a listener, so there is nothing to remove.
    if (engine::SceneManager* scenes = engine::SceneManager::Get(); scenes && sceneListener_ >= 0)
        scenes->RemoveSceneLoadedListener(sceneListener_);
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, "SetModeUI");
}

void ModeSelectUISetter::Observe()
{
    // The centre keeps one registration per observer and name, so registering again is harmless.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "SetModeUI");
}

void ModeSelectUISetter::SetModeUI()
{
    // Cleared first because flags is a member: without this a second pass would append behind the
    // old values and the indices would no longer match modeItems.
    flags.clear();
    for (const ModeItems& item : modeItems) {
        const ModeSelectBaseButton* button = item.modeType.Get();
        flags.push_back(button && button->IsCurrentMode());
    }
    SetModeUI(flags, false);
}

void ModeSelectUISetter::SetModeUI(const std::vector<bool>& modeFlags, bool all)
{
    std::vector<engine::GameObject*> show, hide;
    for (size_t i = 0; i < modeItems.size(); ++i) {
        const bool on = all || (i < modeFlags.size() && modeFlags[i]);
        AddTOItemList(show, hide, on, modeItems[i].items);
        if (on && !all) modeItems[i].initAction.Invoke();
    }
    ToggleOjectActive(hide, false);
    ToggleOjectActive(show, true);
}

void ModeSelectUISetter::AddTOItemList(std::vector<engine::GameObject*>& showItems,
                                       std::vector<engine::GameObject*>& hideItems, bool showFlag,
                                       const std::vector<engine::Ref<engine::GameObject>>& items)
{
    std::vector<engine::GameObject*>& to = showFlag ? showItems : hideItems;
    // Empty references go in as null; ToggleOjectActive skips them.
    for (const engine::Ref<engine::GameObject>& item : items) to.push_back(item.Get());
}

void ModeSelectUISetter::ToggleOjectActive(engine::GameObject* obj, bool flag)
{
    if (obj && obj->ActiveSelf() != flag) obj->SetActive(flag);
}

void ModeSelectUISetter::ToggleOjectActive(const std::vector<engine::GameObject*>& list, bool flag)
{
    for (engine::GameObject* obj : list) ToggleOjectActive(obj, flag);
}

void ModeSelectUISetter::Reflect(engine::TypeBuilder<ModeSelectUISetter>& t)
{
    // The cast picks the overload without parameters, since the bare name is ambiguous.
    t.Field("setInAwake", &ModeSelectUISetter::setInAwake)
        .Field("modeItems", &ModeSelectUISetter::modeItems)
        .Method("SetModeUI", static_cast<void (ModeSelectUISetter::*)()>(&ModeSelectUISetter::SetModeUI));
}
