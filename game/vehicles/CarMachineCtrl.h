#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Quaternion.h"

namespace engine {
class AudioClip;
class AudioSource;
class CarController;
class GameObject;
class Image;
class Rigidbody;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class CarInsideRadio;
class TruckUi;

/// The car's cockpit: creates the on-screen control panel, wires its buttons and each frame drives
/// the gauges, gear letter, brake lamp, steering wheel and the brake and indicator sounds.
class CarMachineCtrl : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<CarMachineCtrl>& t);

    /// Panel button handlers.
    void OnEngineStart();
    void OnTrumpet();
    void OnCarLight();
    void OnSwper();
    void LeftFlash();
    void RightFlash();
    void TwoFlash();
    /// Indicator switch: 1 left, 2 right, 3 both; the same type again switches them off.
    void StartBackFreash(int type);
    /// One blink phase of the indicators (run repeatedly by name).
    void BackFreash();

    /// Needle angle of a reading times a factor, made finite and kept within a full turn's range.
    static float NeedleAngle(float reading, float factor);
    /// The whole displayed speed (towards zero) of a speed reading, clamped before conversion.
    static int DisplaySpeed(float speed, float speedRate);
    /// Quaternion::Euler(0, 0, degrees), bit for bit, with one sine and cosine instead of three.
    static engine::Quaternion TurnAboutZ(float degrees);
    /// q.EulerAngles(), bit for bit; a turn about z alone (a needle's) takes one arctangent.
    static engine::Vector3 EulerAnglesOf(const engine::Quaternion& q);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Ref<engine::GameObject> leftBackLight, rightBackLight;
    engine::Ref<engine::GameObject> backRunLight;
    engine::Ref<engine::GameObject> breakLight;
    engine::Ref<engine::Transform> swperRight, swperLeft;
    engine::Ref<engine::GameObject> nearLight, farLight;
    engine::Ref<engine::Image> leftFlashUiLight, rightFlashUiLight;
    engine::Ref<engine::Image> nearUiLight, farUiLight, noLightUi;
    engine::Ref<engine::Text> dirText, speedText;
    engine::Ref<engine::Transform> steeringWheel;
    engine::Ref<engine::Transform> insideSpeedArrow, insideRpmArrow, insideWaterArrow;
    engine::Ref<CarInsideRadio> radioui;
    std::shared_ptr<engine::AudioClip> flashSoundClip, breakSoundClip;
    float speedRate = 1.5f;
    float EngineRPMs = -0.016f;
    float EngineRPMs_2 = -1.375f;
    float SpeedRPMs = -1.17857f;
    int backFlashType = 0;
    bool backLightIsOn = false;
    bool swperOn = false;
    int carLightState = 0;
    engine::Ref<TruckUi> ui;
    bool canBreak = false;
    engine::Ref<engine::AudioSource> flashAudio, breakAudio;
    float nowWheelAngle = 0.0f;

    /// Times the brake squeal was started (for diagnostics and tests).
    int BreakSoundCount() const { return breakSoundCount_; }

    /// A needle's last turn: what it was turned from (or the angle it was set to) and the rotation
    /// that gave, so a needle standing still needs no new angles worked out.
    struct NeedleTurn {
        uint64_t needle = 0;
        engine::Quaternion from{0, 0, 0, 0};
        float goal = 0, maxDelta = 0;
        engine::Quaternion to{0, 0, 0, 0};
        // What the needle held after it was set to `to` (its normalised form), once set.
        bool placed = false;
        engine::Quaternion held{0, 0, 0, 0};
    };

private:
    engine::CarController* Car() const;
    void SetLamp(const engine::Ref<engine::GameObject>& lamp, bool on);
    void WireButtons();
    int breakSoundCount_ = 0;
    // The first of each component on this object, looked up again once it is gone.
    mutable engine::Ref<engine::CarController> car_;
    engine::Ref<engine::Rigidbody> body_;
    NeedleTurn water_, insideWater_, rpm_, speed_, insideRpm_, insideSpeed_;
    // The steering wheel's last turn: from which rotation to which angle, and the rotation it gave.
    NeedleTurn wheel_;
    engine::VirtualAxisRegistry::Memo jumpAxis_, steerAxis_;
    // The speed texts of the last shown reading, made again only when the reading changes.
    bool shownKnown_ = false;
    int shown_ = 0;
    std::string shownUpper_, shownLower_;
};
