#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationCenter.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace engine {
class GameObject;
class Image;
class Rigidbody;
class Text;
}  // namespace engine

class CarParkUICtrl;
class EasyTrafficSystem;
class EasyPrefabNode;
class InGameMission;
class MissionArrow;
class GDELevelDataData;
class SmoothFollow;

/// The controller of one level in the "ingame" scene: loads the level template, runs the countdown,
/// keeps the camera presets, and ends the level (fail, win, result screen, leaving).
class CarParkGameRule : public engine::Behaviour {
public:
    enum class GameState : int32_t { starting = 0, running = 1, pause = 2, stop = 3, over = 4 };

    static void Reflect(engine::TypeBuilder<CarParkGameRule>& t);

    /// The current level's rules, or null.
    static CarParkGameRule* single();
    /// Makes `point` the traffic system's recovery point (no traffic system: nothing).
    static void FreashTrafficPoint(engine::Transform* point);
    /// True when the level runs as free ride (read from the game configuration at every use).
    static bool IsFreeRide();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The level record of the current level (cached; fetched when missing or blank).
    std::shared_ptr<GDELevelDataData> levelData();

    // Camera presets.
    void ResetCamera();
    void ChangeCamera();
    void ChangeCarCamera(bool forcechange);
    void ChangeToWaterCamera();
    void BackToNowCamera();
    void ChangeCameraTo(std::string cameraName);
    void ChangeCameraBack();
    void CameraNextChange();

    void ChangePaitentsNum(int num);
    /// Releases every on-screen direction pad still held by a finger (a rescue takes control away).
    void tryFixStopCarHelpBug();
    void stopCarAudio();
    void RecoverCarPosition();
    void StartRecover();
    void ShowPause();
    void HidePause();
    void FreshTask();
    void AddFreeModeReward();
    void FreshTip();
    void ChangeToLookOther();
    void ChangeToLookMain();

    // Ends of the level.
    void OutOfPowers();
    void ShowFail(std::string failclass);
    void MissionComplete(NotificationCenter::Notification notification);
    void ShowWin();
    /// True once a win of this level was taken, by whichever path (the landing pad's leaves `win` unset).
    bool WinClaimed() const { return winClaimed_; }
    /// True once free ride was left through its exit zone.
    bool ExitReached() const { return exitReached_; }
    void OnExitFreeMode();
    void ShowWinUI();
    void ShowWinInfoMenu();
    void SetTimeScale0();
    void OnFinishTrigger();
    void OnMenu();
    void OnLevelSelect();
    void OnReset();
    void OnNextLevel();

    // Run by name after a delay.
    void PlayMusic();
    void FreashLookTarget();
    void InitStartPaitent();
    void FreeModeEnterTip();
    void TipTweenOver();
    void BlackPanelChangeOver();

    /// Stars earned for `t` seconds left against the three thresholds (each test on its own).
    static int CountStars(float t, float g1, float g2, float g3);
    /// Time bonus: truncate(itemmoney × truncate(t)).
    static int TimeBonus(float t, float itemmoney);

    engine::Ref<SmoothFollow> followCamera;
    engine::Ref<MissionArrow> arrow;
    bool arrowLookOther = false;
    engine::Ref<engine::GameObject> userCar;
    std::vector<std::string> cameraListPlane;
    std::vector<std::string> cameraList;
    engine::Ref<CarParkUICtrl> uiCtrl;
    int nowCameraIndex = 0;
    float time = 100;
    GameState gameState = GameState::running;
    bool decreaseTime = true;
    engine::Ref<InGameMission> ingameMission;
    std::string landCamera = "LandCamera";
    float oilCount = 0;
    engine::Ref<engine::GameObject> freeModeShow;
    engine::Ref<engine::GameObject> proModeShow;
    bool isFreeMode = false;
    engine::Ref<EasyTrafficSystem> trafficSystem;
    engine::Ref<engine::GameObject> freeModeUnLockTip;
    engine::Ref<engine::Image> blackPanel;
    engine::Ref<engine::Image> oilFill;
    engine::Ref<engine::GameObject> nowLevelRoot;
    engine::Ref<engine::Text> freeModeTaskText;
    engine::Ref<engine::Text> FreeModeReward;
    int FreeModeRewardMoney = 0;
    float currentCarOil = 0;
    engine::Ref<engine::GameObject> promodePanel;
    bool isRecovering = false;
    engine::Ref<EasyPrefabNode> nowLevelData;
    engine::Ref<engine::Transform> nowNodeTarget;
    engine::Ref<engine::Text> paitentsNum;
    int MaxpaitentsNum = 0;
    int NowpaitentsNum = 0;
    float retime = 0;
    bool fail = false;
    bool win = false;

private:
    void SetMode();
    void BlackPlay(float seconds);
    /// Claims the one win of the level; false when a win was already handled.
    bool ClaimWin();
    /// What every way to win does once claimed: the level stops, the music gives way to the win
    /// sound, the car falls silent and the win screen follows `winScreenDelay` s later.
    void BeginWin(float winScreenDelay);
    /// Runs `fn` on these rules after `delay` seconds ignoring the time scale (skipped once they are gone).
    void After(float delay, std::function<void(CarParkGameRule&)> fn);
    void LeaveTo(const std::string& scene);
    /// The traffic system holding the recovery point: the scene's own, else the first one found.
    EasyTrafficSystem* Traffic();

    // The height and speed labels of the last whole readings, made again only when a reading changes.
    struct Label {
        bool known = false;
        int value = 0;
        std::string text;
    };
    /// Shows `value` and `unit` on `text`, the label's string made again only for a new value.
    static void ShowReading(engine::Text& text, Label& label, int value, const char* unit);

    /// The user car's first rigidbody, looked up again only when the car or its components change.
    engine::Rigidbody* CarBody(engine::GameObject* car);

    std::shared_ptr<GDELevelDataData> _levelData;
    bool winClaimed_ = false;
    bool exitReached_ = false;
    static engine::Ref<CarParkGameRule> single_;
    engine::Ref<engine::Rigidbody> carBody_;
    uint64_t carBodyOf_ = 0;  // the handle of the car it was looked up on
    uint64_t carBodyVersion_ = 0;
    Label heightLabel_, speedLabel_;
};
