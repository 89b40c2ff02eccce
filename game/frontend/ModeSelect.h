#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/frontend/ModeSelectBaseButton.h"

/// The mode panel over the garage: one button per mode, a preselection when it starts.
class ModeSelect : public engine::Behaviour {
public:
    static constexpr const char* LastChooseModeIndexPrefKey = "LastChooseModeIndex";
    static bool isFirstShowUp;

    bool debugUnlock = false;
    bool autoHideInStart = true;
    bool initWithLockMode = false;
    bool onlyFirstShowInitWithLockMode = false;
    bool initWithLastMode = false;
    engine::Ref<ModeSelectBaseButton> currentModeButton;
    std::vector<engine::Ref<ModeSelectBaseButton>> modeList;

    void OnModeSelect(ModeSelectBaseButton* evt, bool forceFresh = false);
    /// A mode button's click, bound in content with the button as the argument.
    void OnModeSelectClick(engine::Ref<ModeSelectBaseButton> evt);
    void OnPlayCurrentSeelctMode();
    void TogglePanel(bool flag, bool init = false);
    /// Authoring: rebuilds modeList from the mode buttons under this object, inactive ones too,
    /// left to right by world x.
    void GetModeList();
    /// The mode buttons under `root` (inactive ones too), sorted by world x, left to right.
    static std::vector<engine::Ref<ModeSelectBaseButton>> ModeButtonsByX(engine::GameObject* root);

    void Start() override;
    static void Reflect(engine::TypeBuilder<ModeSelect>& t);
};
