#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/services/ads/SDKComponent.h"

/// The main menu: career play (straight into a level the first time), garage, free ride behind
/// its gate, settings and help.
class Cover : public SDKComponent {
public:
    bool isSettingOpen = false;
    std::string EnterScene = "ingame";
    engine::Ref<engine::GameObject> UnlockWindow;
    std::vector<engine::Ref<engine::Text>> nowStars;
    std::vector<engine::Ref<engine::Text>> needStars;

    void OnPlayer();
    void OnGarage();
    void OnTreasue();
    void OnTestTreasue();
    void OpenWBuyindow();
    void CloseWindow();
    void InitModeData();
    void OnSetting();
    void OnCloseSetting();
    /// The help screen is not part of this build: logged, nothing else.
    void OnHelp();

    /// Opens the game data and the mode state, and starts the fuel and lives clocks here so the
    /// time the game was closed is credited before any level.
    void Start() override;
    static void Reflect(engine::TypeBuilder<Cover>& t);
};
