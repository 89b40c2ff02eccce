/*
 * Runs the mode panel: one button is selected at a time, and its index in modeList is saved for
 * the next start. Start picks a candidate and forces it through OnModeSelect; clicks take the same
 * route unforced. OnPlayCurrentSeelctMode then acts on whichever button was selected last. The
 * static helpers at the end store flags as integers and are also used by ModeInfo.
 */
#include "game/frontend/ModeSelect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/SettingsStore.h"
#include "game/services/analytics/AnalyticsEvent.h"
#include "game/ui/UITween.h"

// Shared by all panels and kept across scene changes. It turns false at the first Start that finds
// a non-empty mode list.
bool ModeSelect::isFirstShowUp = true;

void ModeSelect::Start()
{
    // Handed down before the isUnlock calls below, so that the buttons already hold this panel's
    // setting when they are asked.
    for (const engine::Ref<ModeSelectBaseButton>& button : modeList)
        if (button) button->debugUnlock = debugUnlock;
    if (autoHideInStart) TogglePanel(false, true);
    if (modeList.empty()) {
        engine::Log::Warning("ModeSelect: no mode buttons", this);
        return;
    }
    // The fallback when no rule below finds a button: the one set in content, else the last in the
    // list.
    ModeSelectBaseButton* candidate = currentModeButton ? currentModeButton.Get() : modeList.back().Get();
    // The locked-mode rule wins over the last-mode rule. If it applies but no button is locked,
    // the fallback stands and the stored index is not read.
    if (initWithLockMode && (isFirstShowUp || !onlyFirstShowInitWithLockMode)) {
        for (const engine::Ref<ModeSelectBaseButton>& button : modeList)
            if (button && !button->isUnlock()) {
                candidate = button.Get();
                break;
            }
    } else if (initWithLastMode) {
        engine::SettingsStore* store = engine::SettingsStore::Current();
        // A missing key reads as 0, the first button. With three modes 0 to 2 are accepted; a
        // stored 3 is logged and the fallback is kept.
        const int index = store ? store->GetInt(LastChooseModeIndexPrefKey, 0) : 0;
        if (index >= 0 && index < static_cast<int>(modeList.size()))
            candidate = modeList[static_cast<size_t>(index)].Get();
        else
            engine::Log::Warning("ModeSelect: stored mode " + std::to_string(index) + " is outside the mode list",
                                 this);
    }
    isFirstShowUp = false;
    // Forced because the candidate may already be currentModeButton; unforced, that would refresh
    // its info only, leaving the select flags unset and the index unsaved.
    OnModeSelect(candidate, true);
}

void ModeSelect::OnModeSelect(ModeSelectBaseButton* evt, bool forceFresh)
{
    if (!evt) {
        engine::Log::Error("Null evt Error", this);
        return;
    }
    // A second click on the selected mode repaints its lock state and texts, without touching the
    // other buttons or the stored index.
    if (!forceFresh && evt == currentModeButton.Get()) {
        evt->FreshModeInfo();
        return;
    }
    for (size_t i = 0; i < modeList.size(); ++i) {
        ModeSelectBaseButton* button = modeList[i].Get();
        if (button == evt) {
            // The stored value is a position in modeList, so reordering the list changes which
            // mode an old value restores.
            if (engine::SettingsStore* store = engine::SettingsStore::Current())
                store->SetInt(LastChooseModeIndexPrefKey, static_cast<int>(i));
        } else if (button) {
            button->FreshSelectState(false);
        }
    }
    evt->FreshSelectState(true);
    currentModeButton = evt;
}

// Reflect publishes this one-argument form under the name "OnModeSelect", so content bindings use
// that name.
void ModeSelect::OnModeSelectClick(engine::Ref<ModeSelectBaseButton> evt)
{
    OnModeSelect(evt.Get(), false);
}

void ModeSelect::OnPlayCurrentSeelctMode()
{
    ModeSelectBaseButton* button = currentModeButton.Get();
    if (!button) return;
    // The play control is meant to be hidden while the mode is locked; a shown one must not open it.
    if (!button->isUnlock()) {
        engine::Log::Warning("ModeSelect: " + button->modeName + " is locked; play ignored");
        return;
    }
    button->PlayMode();
}

void ModeSelect::GetModeList()
{
    modeList = ModeButtonsByX(GetGameObject());
}

std::vector<engine::Ref<ModeSelectBaseButton>> ModeSelect::ModeButtonsByX(engine::GameObject* root)
{
    std::vector<ModeSelectBaseButton*> found;
    if (root) found = root->GetComponentsInChildren<ModeSelectBaseButton>(true);
    // Stable, so buttons at the same x keep the order in which they were found.
    std::stable_sort(found.begin(), found.end(), [](ModeSelectBaseButton* a, ModeSelectBaseButton* b) {
        return a->GetTransform()->GetPosition().x - b->GetTransform()->GetPosition().x < 0.0f;
    });
    return {found.begin(), found.end()};
}

void ModeSelect::TogglePanel(bool flag, bool init)
{
    // The initial state is set without an analytics event, so hiding the panel in Start is not
    // counted as a user's action.
    if (init) {
        if (flag)
            UITween::SetTweenTarget("ModelPanel");
        else
            UITween::SetTweenHide("ModelPanel");
        return;
    }
    if (flag) {
        AnalyticsEvent::LogItemShowEvent("Unlock Mode panel");
        UITween::ShowTween("ModelPanel");
    } else {
        AnalyticsEvent::LogEventName("Hide Unlock Mode panel");
        UITween::HideTween("ModelPanel");
    }
}

void ModeSelect::Reflect(engine::TypeBuilder<ModeSelect>& t)
{
    t.Field("debugUnlock", &ModeSelect::debugUnlock)
        .Field("autoHideInStart", &ModeSelect::autoHideInStart)
        .Field("initWithLockMode", &ModeSelect::initWithLockMode)
        .Field("onlyFirstShowInitWithLockMode", &ModeSelect::onlyFirstShowInitWithLockMode)
        .Field("initWithLastMode", &ModeSelect::initWithLastMode)
        .Field("currentModeButton", &ModeSelect::currentModeButton)
        .Field("modeList", &ModeSelect::modeList)
        .Method("OnModeSelect", &ModeSelect::OnModeSelectClick)
        .Method("OnPlayCurrentSeelctMode", &ModeSelect::OnPlayCurrentSeelctMode)
        .Method("GetModeList", &ModeSelect::GetModeList);
}

bool ModeSelect::PlayerPrefsIntToBool(const std::string& key)
{
    return PlayerPrefsIntToBool(key, 0);
}

bool ModeSelect::PlayerPrefsIntToBool(const std::string& key, int defaultValue)
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    // Without a store the default goes through the same test, so a default of 1 gives true, while
    // 0 or 2 gives false.
    return (store ? store->GetInt(key, defaultValue) : defaultValue) == 1;
}

void ModeSelect::BoolToPlayerPrefsInt(const std::string& key, bool value)
{
    // Without a store the write is dropped silently.
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) store->SetInt(key, value ? 1 : 0);
}
