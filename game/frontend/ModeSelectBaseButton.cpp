/*
 * Shows one mode's name, lock state and selection, and carries it from locked to playing.
 * Selecting a button runs FreshModeInfo, which repaints it and, while the mode is locked, gives
 * the unlock panel a price and a callback. That callback leads to UnlockSuccess, which stores the
 * unlock, repaints and plays the mode.
 */
#include "game/frontend/ModeSelectBaseButton.h"

#include "game/core/NotificationCenter.h"
#include "game/frontend/SceneSwitch.h"
#include "game/services/analytics/AnalyticsEvent.h"

namespace {
// Fills in the first "{0}" only: "Play {0}" with "Race" gives "Play Race". A format without the
// mark comes back unchanged. It is taken by value because it is edited in place.
std::string Format(std::string format, const std::string& name)
{
    const size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, name);
    return format;
}
}  // namespace

void ModeSelectBaseButton::Start()
{
    FreshModeNameText();
}

void ModeSelectBaseButton::PlayMode()
{
    AnalyticsEvent::LogItemClickEvent(modeName + " Enter");
}

void ModeSelectBaseButton::SaveChangeMode()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, "SetModeUI");
}

void ModeSelectBaseButton::FreshModeNameText()
{
    // An empty mode name leaves the object's own name alone, but the texts below are still set to
    // empty.
    if (!modeName.empty()) GetGameObject()->SetName(modeName);
    for (const engine::Ref<engine::Text>& text : modeNameTexts)
        if (text) text->SetText(modeName);
}

void ModeSelectBaseButton::FreshModeInfo()
{
    FreshModeNameText();
    AnalyticsEvent::LogItemClickEvent(modeName + " Click");
    // Asked once, so the item groups, the unlock panel and the text all show the same state within
    // one refresh.
    const bool unlocked = isUnlock();
    UnlockTypePanel::ToggleOjectActive(lockStateItems, !unlocked);
    UnlockTypePanel::ToggleOjectActive(hasUnLockStateItems, unlocked);
    if (!unlocked)
        if (UnlockTypePanel* panel = unLockType.Get()) {
            // The unlock may succeed after this button is gone, so the callback holds a Ref and
            // does nothing once it is empty.
            engine::Ref<ModeSelectBaseButton> self(this);
            panel->SetUnlockData(unLockItemPrice, true, [self] {
                if (ModeSelectBaseButton* live = self.Get()) live->UnlockSuccess();
            });
            panel->SetUnlockAnalyticsAction(modeName);
        }
    if (engine::Text* text = unlockStateDescribleText.Get())
        text->SetText(Format(unlocked ? hasUnLockDescribleFormat : lockDescribleFormat, modeName));
}

// Selecting also refreshes the mode info, which logs a click event, even for the preselection at
// start. Deselecting only swaps the two flag groups.
void ModeSelectBaseButton::FreshSelectState(bool flag)
{
    if (flag) FreshModeInfo();
    UnlockTypePanel::ToggleOjectActive(selectFlags, flag);
    UnlockTypePanel::ToggleOjectActive(unSelectFlags, !flag);
}

void ModeSelectBaseButton::UnlockSuccess()
{
    // Must come before the refresh, which asks isUnlock again and would otherwise show the locked
    // state and set up the unlock panel once more.
    Set_isUnlock(true);
    FreshModeInfo();
    PlayMode();
}

void ModeSelectBaseButton::LoadGameScene(const std::string& sceneName)
{
    SceneSwitch::LoadThroughLoading(sceneName);
}

void ModeSelectBaseButton::Reflect(engine::TypeBuilder<ModeSelectBaseButton>& t)
{
    t.Field("debugUnlock", &ModeSelectBaseButton::debugUnlock)
        .Field("modeName", &ModeSelectBaseButton::modeName)
        .Field("modeNameTexts", &ModeSelectBaseButton::modeNameTexts)
        .Field("unlockStateDescribleText", &ModeSelectBaseButton::unlockStateDescribleText)
        .Field("lockDescribleFormat", &ModeSelectBaseButton::lockDescribleFormat)
        .Field("hasUnLockDescribleFormat", &ModeSelectBaseButton::hasUnLockDescribleFormat)
        .Field("unLockType", &ModeSelectBaseButton::unLockType)
        .Field("unLockItemPrice", &ModeSelectBaseButton::unLockItemPrice)
        .Field("lockStateItems", &ModeSelectBaseButton::lockStateItems)
        .Field("hasUnLockStateItems", &ModeSelectBaseButton::hasUnLockStateItems)
        .Field("selectFlags", &ModeSelectBaseButton::selectFlags)
        .Field("unSelectFlags", &ModeSelectBaseButton::unSelectFlags)
        .Method("PlayMode", &ModeSelectBaseButton::PlayMode);
}
