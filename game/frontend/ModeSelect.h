#pragma once
#include <string>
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

    /// A stored flag: true only when the stored integer is exactly 1 (a missing key reads as the default).
    static bool PlayerPrefsIntToBool(const std::string& key);
    static bool PlayerPrefsIntToBool(const std::string& key, int defaultValue);
    /// Stores the flag as 1 or 0.
    static void BoolToPlayerPrefsInt(const std::string& key, bool value);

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
