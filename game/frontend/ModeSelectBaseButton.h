#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/frontend/UnlockTypePanel.h"

/// A button of the mode panel: its lock state, its unlock offer and entering the mode.
class ModeSelectBaseButton : public engine::Behaviour {
public:
    bool debugUnlock = false;
    std::string modeName;
    std::vector<engine::Ref<engine::Text>> modeNameTexts;
    engine::Ref<engine::Text> unlockStateDescribleText;
    std::string lockDescribleFormat = "Unlock {0} Now?";
    std::string hasUnLockDescribleFormat = "{0} Unlocked";
    engine::Ref<UnlockTypePanel> unLockType;
    GDEUnLockItemData unLockItemPrice;
    std::vector<engine::Ref<engine::GameObject>> lockStateItems;
    std::vector<engine::Ref<engine::GameObject>> hasUnLockStateItems;
    std::vector<engine::Ref<engine::GameObject>> selectFlags;
    std::vector<engine::Ref<engine::GameObject>> unSelectFlags;

    virtual bool isUnlock() const { return false; }
    virtual void Set_isUnlock(bool value) {}
    virtual bool IsCurrentMode() const { return false; }
    /// Sends the mode's enter event.
    virtual void PlayMode();
    /// Posts "SetModeUI".
    virtual void SaveChangeMode();

    void FreshModeNameText();
    void FreshModeInfo();
    void FreshSelectState(bool flag);
    /// The unlock panel's callback: unlocked, refreshed and entered at once.
    void UnlockSuccess();
    /// Loads `sceneName` through the loading scene; a scene outside the build is logged and skipped.
    static void LoadGameScene(const std::string& sceneName);

    void Start() override;
    static void Reflect(engine::TypeBuilder<ModeSelectBaseButton>& t);
};
