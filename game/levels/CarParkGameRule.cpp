/*
 * Runs one driving level from loading to its result screen. Start builds the level, and Update
 * then runs the countdown, or the oil use in a free ride, while gameState is running. A failure
 * ends in ShowFail; a win has to pass ClaimWin, then goes through BeginWin to ShowWinUI, which
 * pays out and opens the menu. Delayed steps of this flow go through After, which drops them if
 * the rule is gone. The camera methods share nowCameraIndex, which picks a preset from the plane
 * list or the car list.
 */
#include "game/levels/CarParkGameRule.h"

#include <cmath>
#include <functional>

#include "engine/audio/AudioManager.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DPadAxis.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/CarController.h"
#include "game/cameras/SmoothFollow.h"
#include "game/core/BlackScreen.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDERecordIO.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Loading.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/frontend/OilAdder.h"
#include "game/levels/CarParkUICtrl.h"
#include "game/levels/EasyPrefabExData.h"
#include "game/levels/EasyPrefabNode.h"
#include "game/levels/InGameMission.h"
#include "game/levels/MissionArrow.h"
#include "game/levels/rescue/ParkHelpNode1.h"
#include "game/levels/rescue/PlaneHelpNode2.h"
#include "game/services/ads/RatemeLevelHandler.h"
#include "game/services/ads/SDKManager.h"
#include "game/traffic/EasyTrafficSystem.h"
#include "game/ui/UITween.h"
#include "game/vehicles/CarComponent.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/UserCarRecord.h"

engine::Ref<CarParkGameRule> CarParkGameRule::single_;

void CarParkGameRule::Reflect(engine::TypeBuilder<CarParkGameRule>& t)
{
    // The methods this class names in strings for Invoke, InvokeRepeating and the notification
    // centre are registered here too, so a rename has to change both places.
    t.Field("followCamera", &CarParkGameRule::followCamera)
        .Field("arrow", &CarParkGameRule::arrow)
        .Field("arrowLookOther", &CarParkGameRule::arrowLookOther)
        .Field("userCar", &CarParkGameRule::userCar)
        .Field("cameraListPlane", &CarParkGameRule::cameraListPlane)
        .Field("cameraList", &CarParkGameRule::cameraList)
        .Field("uiCtrl", &CarParkGameRule::uiCtrl)
        .Field("nowCameraIndex", &CarParkGameRule::nowCameraIndex)
        .Field("time", &CarParkGameRule::time)
        .Field("gameState", &CarParkGameRule::gameState)
        .Field("decreaseTime", &CarParkGameRule::decreaseTime)
        .Field("ingameMission", &CarParkGameRule::ingameMission)
        .Field("landCamera", &CarParkGameRule::landCamera)
        .Field("oilCount", &CarParkGameRule::oilCount)
        .Field("freeModeShow", &CarParkGameRule::freeModeShow)
        .Field("proModeShow", &CarParkGameRule::proModeShow)
        .Field("isFreeMode", &CarParkGameRule::isFreeMode)
        .Field("trafficSystem", &CarParkGameRule::trafficSystem)
        .Field("freeModeUnLockTip", &CarParkGameRule::freeModeUnLockTip)
        .Field("blackPanel", &CarParkGameRule::blackPanel)
        .Field("oilFill", &CarParkGameRule::oilFill)
        .Field("nowLevelRoot", &CarParkGameRule::nowLevelRoot)
        .Field("freeModeTaskText", &CarParkGameRule::freeModeTaskText)
        .Field("FreeModeReward", &CarParkGameRule::FreeModeReward)
        .Field("FreeModeRewardMoney", &CarParkGameRule::FreeModeRewardMoney)
        .Field("currentCarOil", &CarParkGameRule::currentCarOil)
        .Field("promodePanel", &CarParkGameRule::promodePanel)
        .Field("isRecovering", &CarParkGameRule::isRecovering)
        .Field("nowLevelData", &CarParkGameRule::nowLevelData)
        .Field("nowNodeTarget", &CarParkGameRule::nowNodeTarget)
        .Field("paitentsNum", &CarParkGameRule::paitentsNum)
        .Field("MaxpaitentsNum", &CarParkGameRule::MaxpaitentsNum)
        .Field("NowpaitentsNum", &CarParkGameRule::NowpaitentsNum)
        .Field("retime", &CarParkGameRule::retime)
        .Field("fail", &CarParkGameRule::fail)
        .Field("win", &CarParkGameRule::win)
        .Method("ResetCamera", &CarParkGameRule::ResetCamera)
        .Method("ChangeCamera", &CarParkGameRule::ChangeCamera)
        .Method("ChangeCarCamera", &CarParkGameRule::ChangeCarCamera)
        .Method("ChangeToWaterCamera", &CarParkGameRule::ChangeToWaterCamera)
        .Method("BackToNowCamera", &CarParkGameRule::BackToNowCamera)
        .Method("ChangeCameraTo", &CarParkGameRule::ChangeCameraTo)
        .Method("ChangeCameraBack", &CarParkGameRule::ChangeCameraBack)
        .Method("CameraNextChange", &CarParkGameRule::CameraNextChange)
        .Method("ChangePaitentsNum", &CarParkGameRule::ChangePaitentsNum)
        .Method("tryFixStopCarHelpBug", &CarParkGameRule::tryFixStopCarHelpBug)
        .Method("stopCarAudio", &CarParkGameRule::stopCarAudio)
        .Method("RecoverCarPosition", &CarParkGameRule::RecoverCarPosition)
        .Method("ShowPause", &CarParkGameRule::ShowPause)
        .Method("HidePause", &CarParkGameRule::HidePause)
        .Method("FreshTask", &CarParkGameRule::FreshTask)
        .Method("AddFreeModeReward", &CarParkGameRule::AddFreeModeReward)
        .Method("ChangeToLookOther", &CarParkGameRule::ChangeToLookOther)
        .Method("OutOfPowers", &CarParkGameRule::OutOfPowers)
        .Method("ShowFail", &CarParkGameRule::ShowFail)
        .Method("MissionComplete", &CarParkGameRule::MissionComplete)
        .Method("ShowWin", &CarParkGameRule::ShowWin)
        .Method("OnExitFreeMode", &CarParkGameRule::OnExitFreeMode)
        .Method("ShowWinUI", &CarParkGameRule::ShowWinUI)
        .Method("ShowWinInfoMenu", &CarParkGameRule::ShowWinInfoMenu)
        .Method("SetTimeScale0", &CarParkGameRule::SetTimeScale0)
        .Method("OnFinishTrigger", &CarParkGameRule::OnFinishTrigger)
        .Method("OnMenu", &CarParkGameRule::OnMenu)
        .Method("OnLevelSelect", &CarParkGameRule::OnLevelSelect)
        .Method("OnReset", &CarParkGameRule::OnReset)
        .Method("OnNextLevel", &CarParkGameRule::OnNextLevel)
        .Method("PlayMusic", &CarParkGameRule::PlayMusic)
        .Method("FreashLookTarget", &CarParkGameRule::FreashLookTarget)
        .Method("InitStartPaitent", &CarParkGameRule::InitStartPaitent)
        .Method("FreeModeEnterTip", &CarParkGameRule::FreeModeEnterTip)
        .Method("TipTweenOver", &CarParkGameRule::TipTweenOver);
}

// Gives the rule that ran Awake last, or null if there is none, so callers must test the result.
CarParkGameRule* CarParkGameRule::single()
{
    return single_.Get();
}

bool CarParkGameRule::IsFreeRide()
{
    return GameConfiguration::GetGameMode() == GameMode::Treasure_hunt;
}

void CarParkGameRule::FreashTrafficPoint(engine::Transform* point)
{
    if (!point) return;
    // With a rule present its cached traffic system is used; without one the scene is searched on
    // each call.
    EasyTrafficSystem* traffic = single() ? single()->Traffic() : engine::FindObjectOfType<EasyTrafficSystem>();
    if (traffic) traffic->FreashPoint(point->GetGameObject());
}

EasyTrafficSystem* CarParkGameRule::Traffic()
{
    // The search runs only while the reference reads null, so later calls cost no scene search
    // once a system is found.
    if (!trafficSystem) trafficSystem = engine::FindObjectOfType<EasyTrafficSystem>();
    return trafficSystem.Get();
}

std::shared_ptr<GDELevelDataData> CarParkGameRule::levelData()
{
    // The record is fetched on first use and again as long as the held one has an empty key. Once
    // a record with a key is held, a later change of nowlevel is not picked up here.
    if (!_levelData || _levelData->Key().empty())
        _levelData = Main::Sington()->GetNowLevelData(Main::Sington()->GetUserData()->nowlevel());
    return _levelData;
}

// ---------------------------------------------------------------- lifecycle

void CarParkGameRule::Awake()
{
    single_ = this;
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, "", true);
    NotificationCenter::DefaultCenter()->AddObserver(this, "MissionComplete");
    // Has to come before the isFreeMode test below, because SetMode is what fills that flag from
    // ModeInfo.
    SetMode();
    BlackPlay(3.0f);
    if (isFreeMode) {
        UITween::ShowTween("OilShow");
        if (arrow) arrow->GetGameObject()->SetActive(false);
        if (promodePanel) promodePanel->SetActive(false);
    }
}

void CarParkGameRule::SetMode()
{
    // This flag comes from ModeInfo, while IsFreeRide asks GameConfiguration. Update reads both:
    // the flag for the oil gauge, IsFreeRide for the choice between clock and oil.
    isFreeMode = ModeInfo::GetSington()->IsInFreeMode();
    if (freeModeShow) freeModeShow->SetActive(isFreeMode);
    if (proModeShow) proModeShow->SetActive(!isFreeMode);
    decreaseTime = !isFreeMode;
    if (uiCtrl) uiCtrl->SetMode(isFreeMode);
}

// Fades the panel from black to clear over the given seconds and then switches it off. Without a
// panel nothing happens.
void CarParkGameRule::BlackPlay(float seconds)
{
    engine::Image* panel = blackPanel.Get();
    if (!panel) return;
    // Black is set before the tween is made, so the colour its getter reads is black and the fade
    // runs the full way.
    panel->SetColor(engine::Color::Black());
    panel->GetGameObject()->SetActive(true);
    // The tween can outlive the panel or this rule, so its callbacks hold references and test them
    // instead of keeping bare pointers.
    engine::Ref<engine::Image> ref(panel);
    engine::Ref<CarParkGameRule> self(this);
    engine::Tween::To(
        panel, [ref] { return ref ? ref->GetColor() : engine::Color::Clear(); },
        [ref](engine::Color c) {
            if (ref) ref->SetColor(c);
        },
        engine::Color::Clear(), seconds)
        .OnComplete([self] {
            if (self) self->BlackPanelChangeOver();
        });
}

void CarParkGameRule::BlackPanelChangeOver()
{
    if (blackPanel) blackPanel->GetGameObject()->SetActive(false);
}

void CarParkGameRule::Start()
{
    // A free ride loads one fixed prefab and leaves time alone. Other modes build the path from
    // the user's level, so nowlevel 7 gives "Level/Level7", and take the countdown from that
    // level's record.
    std::string path;
    if (IsFreeRide()) {
        path = "Level/LevelFree";
    } else {
        path = "Level/Level" + std::to_string(Main::Sington()->GetUserData()->nowlevel());
        time = levelData()->Time();
    }
    // If the prefab cannot be made, nowLevelData keeps its former value, and InitStartPaitent
    // copes with it being null.
    if (engine::GameObject* root = engine::Resources::Instantiate(path))
        nowLevelData = root->GetComponent<EasyPrefabNode>();
    Invoke("PlayMusic", 0.1f);
    // One field of the car's record (the whole record would load every item it lists).
    const std::string carKey = UserCarRecord::CurrentKey();
    // Both values start equal, so the gauge in Update starts full for a car with oil. A missing
    // record gives 0 for both, which Update shows as an empty gauge.
    oilCount = currentCarOil = GDEDataExtensions::HasRecord<GDECarData>(carKey) ? GDECarData::Read_oil(carKey) : 0.0f;
    // Repeated every second because the vehicle and the arrow's target can change during play.
    InvokeRepeating("FreashLookTarget", 0.1f, 1.0f);
    Invoke("InitStartPaitent", 0.1f);
    if (IsFreeRide()) Invoke("FreeModeEnterTip", 1.0f);
}

void CarParkGameRule::OnDisable()
{
    engine::AudioManager::StopAllOfSound("Fire_Loop");
}

void CarParkGameRule::OnDestroy()
{
    // Undoes the AddObserver of Awake, so the centre is not left with a rule that is being
    // destroyed. The centre is tested because it may be null here.
    if (NotificationCenter* nc = NotificationCenter::DefaultCenter()) nc->RemoveObserver(this, "MissionComplete");
}

void CarParkGameRule::PlayMusic()
{
    // Start calls this after 0.1 s, so besides starting the music it puts the camera index back to
    // the first preset, whatever was set before.
    nowCameraIndex = 0;
    engine::AudioManager::StartPlaylist("InGame");
}

void CarParkGameRule::InitStartPaitent()
{
    // Set to 0 first, so a level without a root shows a maximum of 0 instead of an old count.
    MaxpaitentsNum = 0;
    // The level's own subtree is walked, not every object of the scenes.
    if (EasyPrefabNode* root = nowLevelData.Get()) {
        engine::GameObject* level = root->GetGameObject();
        MaxpaitentsNum = static_cast<int>(level->GetComponentsInChildren<ParkHelpNode1>().size() +
                                          level->GetComponentsInChildren<PlaneHelpNode2>().size());
    }
    // A change of 0 leaves the current count as it is and only redraws the label with the new
    // maximum.
    ChangePaitentsNum(0);
}

void CarParkGameRule::FreeModeEnterTip()
{
    TimeManager::Set_scale(0.5f);
    engine::Resources::Instantiate("FreeModeEnterTip");
}

void CarParkGameRule::TipTweenOver()
{
    UITween::HideTween("MissionTip");
}

// Each frame does the oil gauge, the hold after a recovery, the clock or oil rules, and the height
// and speed readings, in that order. The gauge, the hold and the readings do not depend on
// gameState; the clock and oil rules run only in the running state.
void CarParkGameRule::Update()
{
    engine::GameObject* car = userCar.Get();
    // The share of oil left: 60 of 80 fills 0.75. The test keeps a car without oil from dividing
    // by zero.
    if (isFreeMode && oilFill) oilFill->fillAmount = currentCarOil > 0 ? oilCount / currentCarOil : 0.0f;
    auto* body = car ? CarBody(car) : nullptr;
    if (isRecovering) {
        // For 0.1 s after StartRecover the velocity is set to zero every frame, so the car does
        // not carry speed away from the place it was put. With retime 10.0 the hold lasts until
        // 10.1, and the next frame after that clears the flag.
        if (engine::Time::GetTime() <= retime + 0.1f) {
            if (body) body->SetVelocity(engine::Vector3());
        } else {
            isRecovering = false;
        }
    }
    if (gameState == GameState::running && car) {
        if (!IsFreeRide()) {
            // FreshTask and free mode clear decreaseTime, which freezes the clock without changing
            // gameState.
            if (decreaseTime && time > 0) time -= engine::Time::DeltaTime();
            // Setting time to -1 makes the time-out happen once. With 0.01 s left and a frame of
            // 0.02 s, time becomes -0.01 and the branch is entered; on the next frame -1 > -1 is
            // false. The win test keeps a decided level from timing out.
            if (time <= 0 && time > -1 && !win) {
                fail = true;
                time = -1;
                // gameState stays running for these two seconds, which ShowFail needs in order to
                // act. Meanwhile the fail flag makes MissionComplete and ShowWin refuse a win.
                After(2.0f, [](CarParkGameRule& r) { r.ShowFail("TIME OUT!"); });
                engine::AudioManager::PlaySound("TimeOut");
                if (uiCtrl) uiCtrl->ShowInfo("TIME OUT!");
            }
        } else if (OilAdder* oil = OilAdder::GetSington()) {
            auto* axes = engine::VirtualAxisRegistry::Main();
            // Oil is marked as being used only while one of the two vertical axes is off zero, in
            // either direction. Without an axis registry nothing is used.
            oil->decreaseOil = axes && (axes->GetAxis("Vertical") != 0 || axes->GetAxis("LeftVertical") != 0);
            // An empty tank zeroes the velocity on every frame, so the car cannot build up speed
            // again until there is oil.
            if (OilAdder::OilPesent() <= 0 && body) body->SetVelocity(engine::Vector3());
        }
    }
    // Without a car there is nothing to measure, so the readings keep what they last showed.
    CarParkUICtrl* ui = car ? uiCtrl.Get() : nullptr;
    if (ui) {
        const float height = car->GetTransform()->GetPosition().y;
        if (engine::Text* t = ui->heightText.Get()) ShowReading(*t, heightLabel_, int(height), "M");
        // A height of 140 fills the bar, so 70 fills half of it.
        if (engine::Image* i = ui->heightImage.Get()) i->fillAmount = height / 140.0f;
        if (body) {
            // The label shows ten times the speed, cut to a whole number, and the bar is full at
            // 50. A speed of 12.5 reads "125KM/H" and fills 0.25.
            const float speed = body->GetVelocity().Magnitude();
            if (engine::Text* t = ui->speedText.Get()) ShowReading(*t, speedLabel_, int(speed * 10.0f), "KM/H");
            if (engine::Image* i = ui->speedImage.Get()) i->fillAmount = speed / 50.0f;
        }
    }
}

// Keeps the last value and its text in the label, so a new string is built only when the whole
// number changes and not on every frame. The known flag is needed because 0 is a real reading and
// could not mark an unused label.
void CarParkGameRule::ShowReading(engine::Text& text, Label& label, int value, const char* unit)
{
    if (!label.known || label.value != value) {
        label.text = std::to_string(value) + unit;
        label.value = value;
        label.known = true;
    }
    // Writing the text the label already shows changes nothing.
    if (text.text != label.text) text.SetText(label.text);
}

// Returns the car's rigidbody from a cache, as Update asks for it every frame. The argument must
// be the object userCar refers to, because the cache is keyed by that handle.
engine::Rigidbody* CarParkGameRule::CarBody(engine::GameObject* car)
{
    // A destroyed body reads null before it is freed; adding or freeing a component moves the version.
    engine::Rigidbody* body = carBody_.Get();
    // Three things cause a new lookup: another car, a change in the car's components, or a cached
    // body that has been destroyed. A null body with handle 0 means the car was searched and has
    // none, so that answer is kept and the search is not repeated each frame.
    if (userCar.GetHandle() != carBodyOf_ || car->ComponentsVersion() != carBodyVersion_ ||
        (!body && carBody_.GetHandle() != 0)) {
        body = car->GetComponent<engine::Rigidbody>();
        carBody_ = body;
        carBodyOf_ = userCar.GetHandle();
        carBodyVersion_ = car->ComponentsVersion();
    }
    return body;
}

// Runs fn after the delay and hands it the rule, so the callbacks need not capture this. If the
// rule has been destroyed by then, as after a scene change, fn is not called.
void CarParkGameRule::After(float delay, std::function<void(CarParkGameRule&)> fn)
{
    engine::Ref<CarParkGameRule> self(this);
    engine::Tweens::DelayedCall(delay, [self, fn = std::move(fn)] {
        if (CarParkGameRule* r = self.Get()) fn(*r);
    });
}

// ---------------------------------------------------------------- cameras

namespace {

// Finds the component and calls its method by name, so this code needs no header for the type. A
// null object or a missing component is skipped silently.
void CallOn(engine::GameObject* go, const char* type, const char* method)
{
    if (!go) return;
    if (engine::Component* c = go->GetComponent(type)) engine::TypeRegistry::Call(c, method);
}

}  // namespace

// Applies the current index again through the list that fits the present drive kind.
void CarParkGameRule::ResetCamera()
{
    if (DriveCarChange::single()->nowDrivetype == DriveType::plane)
        ChangeCamera();
    else
        ChangeCarCamera(false);
}

void CarParkGameRule::ChangeCamera()
{
    SmoothFollow* cam = followCamera.Get();
    engine::GameObject* car = userCar.Get();
    // One index serves two lists that may differ in length. With four car presets and two plane
    // presets, index 3 is valid for the car but out of range here, and the camera then stays as it
    // is.
    if (!cam || nowCameraIndex < 0 || nowCameraIndex >= int(cameraListPlane.size())) return;
    const std::string& name = cameraListPlane[size_t(nowCameraIndex)];
    // The inside view hides the target arrow, follows the helicopter's body and switches
    // FirstViewObj over. The other presets follow the vehicle itself and switch FirstViewObj back.
    if (name == "FristView") {
        UITween::SetTweenHide("ArrowTargetAnim");
        cam->ChangeCameraByName(name, false);
        Helicopter* heli = car ? car->GetComponentInChildren<Helicopter>(true) : nullptr;
        // If no helicopter body is found the camera keeps the target it had.
        if (heli && heli->body) cam->ChangeTarget(heli->body.Get());
        CallOn(car, "FirstViewObj", "ChangeToFirstView");
    } else {
        cam->ChangeCameraByName(name, true);
        if (car) cam->ChangeTarget(car->GetTransform());
        CallOn(car, "FirstViewObj", "ChangeBack");
    }
}

// Applies the car preset at the current index. With forcechange it restores only the outside look,
// meaning body, instrument and arrow, and leaves the follow camera's preset and target untouched.
void CarParkGameRule::ChangeCarCamera(bool forcechange)
{
    SmoothFollow* cam = followCamera.Get();
    engine::GameObject* car = userCar.Get();
    if (!cam || nowCameraIndex < 0 || nowCameraIndex >= int(cameraList.size())) return;
    const std::string& name = cameraList[size_t(nowCameraIndex)];
    CarComponent* parts = car ? car->GetComponentInChildren<CarComponent>(true) : nullptr;
    engine::GameObject* dash = DriveCarChange::single()->instrument.Get();
    // "CameraCar3" is the one inside view. It takes the other branch only when the change is not
    // forced.
    if (name != "CameraCar3" || forcechange) {
        UITween::SetTweenShow("ArrowTargetAnim");
        if (!forcechange) {
            cam->ChangeCameraByName(name, true);
            if (car) cam->ChangeTarget(car->GetTransform());
        }
        if (parts && parts->fristBody) parts->fristBody->SetActive(false);
        if (parts && parts->CarBody) parts->CarBody->SetActive(true);
        if (dash) dash->SetActive(true);
    } else {
        UITween::SetTweenTarget("ArrowTargetAnim");
        engine::Log::Info("Change first!!!");
        if (parts && parts->fristTarget) cam->ChangeTarget(parts->fristTarget.Get());
        cam->ChangeCameraByName(name, false);
        // The two bodies and the instrument are switched as a set here and in the branch above, so
        // a new part that differs between the views has to be added to both.
        if (parts && parts->fristBody) parts->fristBody->SetActive(true);
        if (parts && parts->CarBody) parts->CarBody->SetActive(false);
        if (dash) dash->SetActive(false);
    }
}

void CarParkGameRule::ChangeToWaterCamera()
{
    // nowCameraIndex is left alone, so BackToNowCamera can still find the preset that was in use.
    if (SmoothFollow* cam = followCamera.Get()) cam->ChangeCameraByName("Camera1", true);
    UITween::SetTweenHide("FristView");
}

void CarParkGameRule::BackToNowCamera()
{
    ChangeCamera();
}

void CarParkGameRule::ChangeCameraTo(std::string cameraName)
{
    UITween::SetTweenHide("FristView");
    // The first view is left before the named preset is set and the camera is put back on the
    // vehicle, so it does not go on following an inside target.
    CallOn(userCar.Get(), "FirstViewObj", "ChangeBack");
    if (SmoothFollow* cam = followCamera.Get()) {
        if (userCar) cam->ChangeTarget(userCar->GetTransform());
        cam->ChangeCameraByNameWithFade(cameraName, 0.3f, 0.5f);
    }
}

void CarParkGameRule::ChangeCameraBack()
{
    // ChangeCameraTo did not change the index, so this returns to the plane preset it still points
    // at.
    ChangeCamera();
}

void CarParkGameRule::CameraNextChange()
{
    engine::Log::Info("CameraNextChange");
    SmoothFollow* cam = followCamera.Get();
    if (!cam) return;
    const bool plane = DriveCarChange::single()->nowDrivetype == DriveType::plane;
    const std::vector<std::string>& list = plane ? cameraListPlane : cameraList;
    // The name of the preset now showing is looked for in the list of the current drive kind. An
    // empty list never matches, so the method also returns before indexing into one.
    bool listed = false;
    for (const auto& n : list) listed = listed || n == cam->nowFollowData.name;
    if (!listed) return;  // a special preset of another part is showing
    // Steps on and wraps round: with three presets the index goes 0, 1, 2 and back to 0.
    nowCameraIndex += 1;
    if (nowCameraIndex >= int(list.size())) nowCameraIndex = 0;
    // The new index is also saved under "NowCamera" when there is a settings store; the switch
    // itself does not depend on it.
    if (auto* store = engine::SettingsStore::Current()) store->SetInt("NowCamera", nowCameraIndex);
    if (plane)
        ChangeCamera();
    else
        ChangeCarCamera(false);
}

// ---------------------------------------------------------------- small operations

void CarParkGameRule::ChangePaitentsNum(int num)
{
    // The argument is a change, not a total: -1 lowers the count, and 0 only redraws. The sum is
    // not held within 0 and the maximum.
    NowpaitentsNum += num;
    if (paitentsNum) paitentsNum->SetText(std::to_string(NowpaitentsNum) + "/" + std::to_string(MaxpaitentsNum));
}

void CarParkGameRule::tryFixStopCarHelpBug()
{
    // Each pad still pressed is released with the last finger it saw, as if that finger had been
    // lifted, so no direction stays held.
    for (engine::DPadAxis* pad : engine::FindObjectsOfType<engine::DPadAxis>())
        if (pad->IsPressed()) pad->ReleaseFinger(pad->GetLastFingerId());
}

void CarParkGameRule::stopCarAudio()
{
    // Nothing is stopped here directly; the observers of "stopAudio" do that.
    NotificationCenter::DefaultCenter()->PostNotification(this, "stopAudio");
}

void CarParkGameRule::FreashLookTarget()
{
    // The vehicle is made at run time and changes with the drive kind, so the arrow is put on it here.
    if (userCar && arrow && arrow->target.Get() != userCar->GetTransform()) arrow->target = userCar->GetTransform();
    // Set again on every pass, so while nowNodeTarget exists it replaces any other look target
    // within a second.
    if (userCar && nowNodeTarget && arrow) arrow->lookTarget = nowNodeTarget;
    // When the other target is gone the arrow's reference reads null, and the arrow goes back to
    // its main colour.
    if (arrowLookOther && arrow && !arrow->lookTarget) ChangeToLookMain();
}

void CarParkGameRule::ChangeToLookOther()
{
    // Red marks the other target and green, in ChangeToLookMain, the main one. The colour and
    // arrowLookOther change together, since FreashLookTarget relies on the flag to know when to
    // switch back.
    if (arrow) arrow->ChangeColor(engine::Color(1, 0, 0, 1));
    arrowLookOther = true;
}

void CarParkGameRule::ChangeToLookMain()
{
    if (arrow) arrow->ChangeColor(engine::Color(0, 1, 0, 1));
    arrowLookOther = false;
}

void CarParkGameRule::RecoverCarPosition()
{
    // A request made while the hold after a recovery is still running is ignored.
    if (isRecovering) return;
    engine::Ref<CarParkGameRule> self(this);
    BlackScreen::PlayBlack(
        [self] {
            if (self) self->StartRecover();
        },
        1.0f);
}

void CarParkGameRule::StartRecover()
{
    isRecovering = true;
    engine::GameObject* car = userCar.Get();
    if (car) {
        // Speed is removed before the move, and Update goes on removing it for a short time
        // afterwards.
        if (auto* body = car->GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vector3());
        // The pose comes from the traffic system's stored old position and angle. Without a
        // traffic system the car is stopped but stays where it is.
        if (EasyTrafficSystem* traffic = Traffic())
            car->GetTransform()->SetPositionAndRotation(traffic->oldCarPosition,
                                                        engine::Quaternion::Euler(traffic->oldCarAngle));
    }
    // Starts the 0.1 s hold that Update measures from this moment.
    retime = engine::Time::GetTime();
}

void CarParkGameRule::ShowPause()
{
    // Only a running level pauses: pausing after the end would reopen play over a result screen.
    if (gameState != GameState::running) return;
    engine::GameObject* car = userCar.Get();
    // Stays false unless the vehicle reports that it can be driven. A helicopter is asked first
    // and a CarController only if there is none; a vehicle with neither cannot be paused.
    bool controllable = false;
    if (car) {
        if (auto* heli = car->GetComponentInChildren<Helicopter>(true))
            controllable = heli->isCanUse;
        else if (auto* cc = car->GetComponent<engine::CarController>())
            controllable = cc->GetCanControl();
    }
    if (!controllable) return;
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, "", true);
    TimeManager::Set_scale(0);
    if (uiCtrl) uiCtrl->OpenPause();
    // Leaving the running state also halts the countdown and the oil rules in Update.
    gameState = GameState::pause;
}

void CarParkGameRule::HidePause()
{
    // Without this test a call after the end of the level would set time going and the state back
    // to running behind the result screen.
    if (gameState != GameState::pause) return;
    TimeManager::Set_scale(1);
    if (uiCtrl) uiCtrl->ClosePause();
    gameState = GameState::running;
}

void CarParkGameRule::FreshTask()
{
    // The former task's objects go first, so two level templates do not stay in the scene
    // together.
    if (nowLevelRoot) engine::Destroy(nowLevelRoot.Get());
    const int n = engine::Random::Global().Range(3, 20);  // a level template 3 to 19
    nowLevelRoot = engine::Resources::Instantiate("Level/Level" + std::to_string(n));
    // The record is asked for by the drawn number and not through levelData, whose cached record
    // therefore stays that of the user's own level.
    auto record = Main::Sington()->GetNowLevelData(n);
    if (freeModeTaskText) freeModeTaskText->SetText(record->mission1());
    if (InGameMission* mission = ingameMission.Get()) mission->InitData(record);
    UITween::ShowTween("MissionTip");
    Invoke("TipTweenOver", 2.0f);
    // A free-mode task has no time limit, even though its level record may carry one.
    decreaseTime = false;
    if (FreeModeReward) FreeModeReward->SetText(std::to_string(FreeModeRewardMoney));
}

void CarParkGameRule::AddFreeModeReward()
{
    engine::AudioManager::PlaySound("Buy");
    FreeModeRewardMoney += 5000;
    auto user = Main::Sington()->GetUserData();
    // The label's running total and the user's money are raised by the same 5000. The money goes
    // through SaturatingAdd instead of a plain sum, as the win payout does.
    user->Set_money(GDERecordIO::SaturatingAdd(user->money(), 5000));
    if (FreeModeReward) FreeModeReward->SetText(std::to_string(FreeModeRewardMoney));
}

void CarParkGameRule::FreshTip()
{
    ModeInfo* mode = ModeInfo::GetSington();
    const bool unlocked = mode->UnlockFreeMode();
    const bool entered = mode->HaveEnteredFreeMode();
    engine::Log::Info(std::string("Unlock-->:") + (unlocked ? "True" : "False") +
                      "have entered:" + (entered ? "True" : "False"));
    // The tip shows only when free mode is unlocked and has not been entered yet. SetActive is
    // called only if that differs from the present state.
    if (engine::GameObject* tip = freeModeUnLockTip.Get(); tip && tip->ActiveSelf() != (unlocked && !entered))
        tip->SetActive(unlocked && !entered);
}

// ---------------------------------------------------------------- ends of the level

bool CarParkGameRule::ClaimWin()
{
    // Every win path pays once: a second post (an end trigger entered twice, a success node and an
    // end trigger, a direct win and then the notification) is dropped here.
    if (winClaimed_) return false;
    // The first caller gets true and later ones false. Test it last in a condition, as
    // MissionComplete and ShowWin do, so that a win refused for another reason does not use up the
    // claim.
    winClaimed_ = true;
    return true;
}

void CarParkGameRule::OutOfPowers()
{
    // The state is left running, so a win within the next two seconds still counts. It sets the
    // state to stop, and the pending ShowFail then does nothing.
    if (gameState != GameState::running) return;
    After(2.0f, [](CarParkGameRule& r) { r.ShowFail("Crashed!"); });
    engine::AudioManager::PlaySound("TimeOut");
    if (uiCtrl) uiCtrl->ShowInfo("Accident!");
}

void CarParkGameRule::ShowFail(std::string failclass)
{
    // Fails may be scheduled more than once, or be overtaken by a win. Only the first to arrive in
    // the running state opens the screen.
    if (gameState != GameState::running) return;
    gameState = GameState::stop;
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, "", true);
    engine::AudioManager::StopAllOfSound("CrowdLoopBig");
    stopCarAudio();
    UITween::SetTweenHide("ShowInfo");
    UITween::SetTweenHide("OverHide");
    TimeManager::Set_scale(0);
    if (uiCtrl) uiCtrl->OpenFail(failclass);
}

void CarParkGameRule::MissionComplete(NotificationCenter::Notification)
{
    // The order matters: after a time-out the fail flag ends the test before ClaimWin is called.
    if (fail || !ClaimWin()) return;
    win = true;
    FreshTip();
    // The two seconds before the win screen are played in slow motion; ShowWin waits one second
    // and leaves the time scale alone.
    TimeManager::Set_scale(0.5f);
    BeginWin(2.0f);
}

void CarParkGameRule::ShowWin()
{
    // A time-out already decided the level: its pending fail must not be overtaken by a win.
    if (gameState != GameState::running || fail || !ClaimWin()) return;
    BeginWin(1.0f);
}

void CarParkGameRule::OnExitFreeMode()
{
    if (!ClaimWin()) return;
    exitReached_ = true;
    // The panel is closed directly and not through HidePause, which would set the time scale to 1
    // and the state back to running just as the level ends.
    if (uiCtrl && uiCtrl->pause && uiCtrl->pause->ActiveSelf()) uiCtrl->ClosePause();
    win = true;
    TimeManager::Set_scale(0.5f);
    BeginWin(2.0f);
}

void CarParkGameRule::BeginWin(float winScreenDelay)
{
    // Set at once, not when the screen opens, so during the delay the clock stands still,
    // ShowPause is refused and a pending ShowFail is dropped.
    gameState = GameState::stop;
    engine::AudioManager::StopAllPlaylists();
    engine::AudioManager::PlaySound("LevelComplete");
    stopCarAudio();
    After(winScreenDelay, [](CarParkGameRule& r) { r.ShowWinUI(); });
}

// Counts the limits that t lies strictly above. With limits 10, 20 and 30, a time of 25 gives two
// stars, and exactly 20 gives one.
int CarParkGameRule::CountStars(float t, float g1, float g2, float g3)
{
    return int(t > g1) + int(t > g2) + int(t > g3);
}

// The time is cut to whole seconds before multiplying, to match the seconds shown on the win
// screen. With 12.9 s left at 1.5 per second the bonus is 12 * 1.5 = 18.
int CarParkGameRule::TimeBonus(float t, float itemmoney)
{
    return int(itemmoney * float(int(t)));
}

void CarParkGameRule::ShowWinUI()
{
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, "", true);
    Invoke("SetTimeScale0", 0.5f);
    UITween::SetTweenHide("ShowInfo");
    UITween::SetTweenHide("OverHide");
    TimeManager::Set_scale(0);
    if (uiCtrl) uiCtrl->OpenWin();
    // All result items are hidden first, so only the stars earned and the menu parts shown later
    // appear.
    for (const char* n : {"winOver", "winOverButton", "Star1", "Star2", "Star3"}) UITween::SetTweenHide(n);
    // A free ride has no stars, star bonus or time bonus, so it goes straight to the menu.
    if (IsFreeRide()) {
        ShowWinInfoMenu();
        return;
    }
    auto L = levelData();
    const float t = time < 0 ? 0.0f : time;  // a time-out leaves -1, which must never pay or read "x-1"
    // The thresholds rise from the first star to the third, so the stars earned are the first `count`.
    const int count = CountStars(t, L->g1st(), L->g2st(), L->g3st());
    for (int i = 1; i <= count; ++i) UITween::ShowTween("Star" + std::to_string(i));
    // The menu waits longer for more stars: 1.0 s for none and 1.9 s for three.
    const float menuDelay = 1.0f + 0.3f * float(count);
    int newStars = 0, starBonus = 0;
    // Only stars beyond the stored best are paid. Going from one star to three at 100 each gives 2
    // * 100 = 200, and a repeat with three gives no star bonus. The time bonus is paid on every
    // win.
    if (count > L->nowStars()) {
        newStars = count - L->nowStars();
        starBonus = L->money() * newStars;
        L->Set_nowStars(count);
    }
    // Unlocking comes before FreshTip, so the tip is decided on the state after this win.
    Main::Sington()->SetNextLevelUnlock();
    FreshTip();
    const int timeBonus = TimeBonus(t, L->itemmoney());
    const std::string starLine = "x" + std::to_string(newStars) + "     x" + std::to_string(L->money());
    const std::string timeLine =
        "x" + std::to_string(int(t)) + "     x" + EasyPrefabExData::FloatToText(L->itemmoney());
    if (uiCtrl) uiCtrl->SetWinInfo(starBonus, timeBonus, starLine, timeLine);
    auto user = Main::Sington()->GetUserData();
    // The two bonuses are added together first and then to the balance, both times through
    // SaturatingAdd.
    user->Set_money(GDERecordIO::SaturatingAdd(user->money(), GDERecordIO::SaturatingAdd(starBonus, timeBonus)));
    After(menuDelay, [](CarParkGameRule& r) { r.ShowWinInfoMenu(); });
}

void CarParkGameRule::ShowWinInfoMenu()
{
    engine::Log::Info("ShowWinInfoMenu");
    UITween::ShowTween("winOver");
    After(0.5f, [](CarParkGameRule&) {
        const std::string level = std::to_string(Main::Sington()->GetUserData()->nowlevel());
        // The button appears from CompleteLevel's callback, so the player cannot move on before
        // the handler reports back.
        RatemeLevelHandler::GetInstance()->CompleteLevel(level, [] { UITween::ShowTween("winOverButton"); });
    });
}

void CarParkGameRule::SetTimeScale0()
{
    // Takes no arguments so that Invoke can call it by name, as ShowWinUI does.
    TimeManager::Set_scale(0);
}

void CarParkGameRule::OnFinishTrigger()
{
    // Ends play and moves the camera, but claims and pays nothing. Afterwards ShowWin is refused
    // because the state is stop, while MissionComplete does not look at the state and can still
    // win.
    if (gameState == GameState::stop) return;
    gameState = GameState::stop;
    if (SmoothFollow* cam = followCamera.Get()) cam->ChangeCameraByName("GameOver2", true);
}

void CarParkGameRule::LeaveTo(const std::string& scene)
{
    // Sound is stopped before the load begins, so nothing from the level plays on over the loading
    // scene.
    engine::AudioManager::StopEverything();
    Loading::LoadScene(scene, "Loading");
}

void CarParkGameRule::OnMenu()
{
    // Pause and the result screens leave the time scale at 0, so it has to be put back to 1 before
    // leaving.
    TimeManager::Set_scale(1);
    LeaveTo("Cover");
}

void CarParkGameRule::OnLevelSelect()
{
    TimeManager::Set_scale(1);
    LeaveTo("Garage");
}

void CarParkGameRule::OnReset()
{
    TimeManager::Set_scale(1);
    engine::SceneManager* scenes = engine::SceneManager::Get();
    // Loads the active scene again by its name, with "ingame" as the fallback when there is no
    // scene manager.
    LeaveTo(scenes ? scenes->GetActiveScene().name : std::string("ingame"));
}

void CarParkGameRule::OnNextLevel()
{
    // On the last level nowlevel stays as it is, so it does not run past the final level; the
    // garage is opened either way.
    if (!Main::Sington()->IsLastLevel()) {
        auto user = Main::Sington()->GetUserData();
        user->Set_nowlevel(user->nowlevel() + 1);
    }
    LeaveTo("Garage");
}
