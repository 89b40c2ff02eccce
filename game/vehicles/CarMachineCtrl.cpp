/*
 * Runs a car's dashboard: lamps, wipers, horn, gauges, steering wheel and collision shake. Start
 * resets the lamps, creates the touch panel and connects its buttons to the handlers here. Update
 * reads the car, its rigidbody and the main input axes and writes them to both the panel and the
 * cockpit gauges. Needle and wheel rotations go through small caches, so repeated inputs skip the
 * trigonometry and the transform write. Flasher state is shared by StartBackFreash, which chooses
 * the mode, the repeating BackFreash, which toggles the lamps, and Update, which sets the sound's
 * volume.
 */
#include "game/vehicles/CarMachineCtrl.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/DPadAxis.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/CarController.h"
#include "game/cameras/SmoothFollow.h"
#include "game/core/SoundSetting.h"
#include "game/core/TimeManager.h"
#include "game/ui/TwoStateButton.h"
#include "game/vehicles/CarInsideRadio.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/LevelRulesLink.h"
#include "game/vehicles/TruckUi.h"

void CarMachineCtrl::Reflect(engine::TypeBuilder<CarMachineCtrl>& t)
{
    t.Field("leftBackLight", &CarMachineCtrl::leftBackLight)
        .Field("rightBackLight", &CarMachineCtrl::rightBackLight)
        .Field("backRunLight", &CarMachineCtrl::backRunLight)
        .Field("breakLight", &CarMachineCtrl::breakLight)
        .Field("swperRight", &CarMachineCtrl::swperRight)
        .Field("swperLeft", &CarMachineCtrl::swperLeft)
        .Field("nearLight", &CarMachineCtrl::nearLight)
        .Field("farLight", &CarMachineCtrl::farLight)
        .Field("leftFlashUiLight", &CarMachineCtrl::leftFlashUiLight)
        .Field("rightFlashUiLight", &CarMachineCtrl::rightFlashUiLight)
        .Field("nearUiLight", &CarMachineCtrl::nearUiLight)
        .Field("farUiLight", &CarMachineCtrl::farUiLight)
        .Field("noLightUi", &CarMachineCtrl::noLightUi)
        .Field("dirText", &CarMachineCtrl::dirText)
        .Field("speedText", &CarMachineCtrl::speedText)
        .Field("steeringWheel", &CarMachineCtrl::steeringWheel)
        .Field("insideSpeedArrow", &CarMachineCtrl::insideSpeedArrow)
        .Field("insideRpmArrow", &CarMachineCtrl::insideRpmArrow)
        .Field("insideWaterArrow", &CarMachineCtrl::insideWaterArrow)
        .Field("radioui", &CarMachineCtrl::radioui)
        .Field("flashSoundClip", &CarMachineCtrl::flashSoundClip)
        .Field("breakSoundClip", &CarMachineCtrl::breakSoundClip)
        .Field("speedRate", &CarMachineCtrl::speedRate)
        .Field("EngineRPMs", &CarMachineCtrl::EngineRPMs)
        .Field("EngineRPMs_2", &CarMachineCtrl::EngineRPMs_2)
        .Field("SpeedRPMs", &CarMachineCtrl::SpeedRPMs)
        .Field("backFlashType", &CarMachineCtrl::backFlashType)
        .Field("backLightIsOn", &CarMachineCtrl::backLightIsOn)
        .Field("swperOn", &CarMachineCtrl::swperOn)
        .Field("carLightState", &CarMachineCtrl::carLightState)
        .Field("ui", &CarMachineCtrl::ui)
        .Field("canBreak", &CarMachineCtrl::canBreak)
        .Field("flashAudio", &CarMachineCtrl::flashAudio)
        .Field("breakAudio", &CarMachineCtrl::breakAudio)
        .Field("nowWheelAngle", &CarMachineCtrl::nowWheelAngle)
        .Method("OnEngineStart", &CarMachineCtrl::OnEngineStart)
        .Method("OnTrumpet", &CarMachineCtrl::OnTrumpet)
        .Method("OnCarLight", &CarMachineCtrl::OnCarLight)
        .Method("OnSwper", &CarMachineCtrl::OnSwper)
        .Method("LeftFlash", &CarMachineCtrl::LeftFlash)
        .Method("RightFlash", &CarMachineCtrl::RightFlash)
        .Method("TwoFlash", &CarMachineCtrl::TwoFlash)
        .Method("StartBackFreash", &CarMachineCtrl::StartBackFreash)
        .Method("BackFreash", &CarMachineCtrl::BackFreash);
}

namespace {

const engine::Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);

void Tint(const engine::Ref<engine::Image>& image, engine::Color c)
{
    if (engine::Image* i = image.Get()) i->SetColor(c);
}

engine::Color WhiteAlpha(float a)
{
    return engine::Color(1.0f, 1.0f, 1.0f, a);
}

// Writing the text a label already shows changes nothing, so it is not copied in again.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* t = text.Get(); t && t->text != value) t->SetText(value);
}

// Compares without a tolerance, so even the smallest turn counts as a change. Zeros of either sign
// match, and a component that is not a number never does, which forces fresh work.
bool SameBits(const engine::Quaternion& a, const engine::Quaternion& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Quaternion::Euler(e), bit for bit; a turn about z alone takes the short way.
engine::Quaternion RotationOf(const engine::Vector3& e)
{
    return e.x == 0.0f && e.y == 0.0f ? CarMachineCtrl::TurnAboutZ(e.z) : engine::Quaternion::Euler(e);
}

// Sets a needle to the turn's rotation. A needle still holding what that set left is left alone:
// setting it again would write the same bits.
void Place(engine::Transform& needle, CarMachineCtrl::NeedleTurn& turn)
{
    if (turn.placed && SameBits(needle.GetLocalRotation(), turn.held)) return;
    needle.SetLocalRotation(turn.to);
    // Reading the rotation back lets the next comparison use what the transform returns, even if
    // that differs from what was set.
    turn.held = needle.GetLocalRotation();
    turn.placed = true;
}

// Sets a needle to `angle` about its local z. The same angle on the same needle gives the rotation
// worked out last time.
void SetNeedle(const engine::Ref<engine::Transform>& needle, float angle, CarMachineCtrl::NeedleTurn& last)
{
    engine::Transform* n = needle.Get();
    if (!n) return;
    // The handle is part of the key, so pointing the reference at another needle works the turn
    // out again.
    if (last.needle != needle.GetHandle() || last.goal != angle) {
        last.needle = needle.GetHandle();
        last.goal = angle;
        last.to = CarMachineCtrl::TurnAboutZ(angle);
        // Forces Place to write the new rotation instead of trusting the value held for the old
        // one.
        last.placed = false;
    }
    Place(*n, last);
}

void Select(const engine::Ref<TwoStateButton>& button, bool selected)
{
    if (TwoStateButton* b = button.Get()) selected ? b->ChangeToSelect() : b->ChangeToNormal();
}

bool SameTurn(const CarMachineCtrl::NeedleTurn& t, const engine::Quaternion& from, float goal, float maxDelta)
{
    // A zero handle marks an entry that holds no turn and must not be reused.
    return t.needle != 0 && SameBits(t.from, from) && t.goal == goal && t.maxDelta == maxDelta;
}

// Turns a needle about its local z towards `goal` by at most `maxDelta` degrees. The turn depends
// only on the needle's rotation, the goal and the step: the same three give the last turn's result,
// or the twin needle's (the two water gauges turn alike).
void TurnNeedleTowards(const engine::Ref<engine::Transform>& needle, float goal, float maxDelta,
                       CarMachineCtrl::NeedleTurn& last, const CarMachineCtrl::NeedleTurn* twin = nullptr)
{
    engine::Transform* n = needle.Get();
    if (!n) return;
    const engine::Quaternion from = n->GetLocalRotation();
    // Callers pass the frame time as maxDelta, so a cache hit needs equal frame times as well as
    // an unchanged needle and goal.
    if (last.needle != needle.GetHandle() || !SameTurn(last, from, goal, maxDelta)) {
        if (twin && SameTurn(*twin, from, goal, maxDelta)) {
            // The twin's result is stored under this needle's own handle, so the next call can
            // match without the twin.
            last = {needle.GetHandle(), from, goal, maxDelta, twin->to};
        } else {
            engine::Vector3 e = CarMachineCtrl::EulerAnglesOf(from);
            // The current angle reads back in [0, 360) while the goal may be negative, so the move
            // takes the shorter way round: 359.5 heading for -40 goes on down towards 320 instead
            // of turning back through almost a full circle.
            e.z = engine::Mathf::MoveTowardsAngle(e.z, goal, maxDelta);
            last = {needle.GetHandle(), from, goal, maxDelta, RotationOf(e)};
        }
    }
    Place(*n, last);
}

constexpr double kPi = 3.14159265358979323846;
// Double constants keep the conversions below in double until the final cast to float.
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// What the general conversion does to an angle in degrees: into [0, 360), never -0.
float WrapDegrees(double degrees)
{
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its first operand, so -40 stays -40 and becomes 320 here.
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // The cast can round up to 360: -1e-9 wraps to 359.999999999, whose nearest float is 360, and
    // that has to become 0.
    if (result >= 360.0f) result = 0.0f;
    return result + 0.0f;
}

}  // namespace

// The general conversion multiplies the turns about y, x and z; with the first two the identity,
// every product with their zeros vanishes and what is left is the turn about z. Adding 0.0 makes a
// sine of -0 the +0 that the sum of products gives.
engine::Quaternion CarMachineCtrl::TurnAboutZ(float degrees)
{
    // Not a number spreads into every product there.
    if (!std::isfinite(degrees)) return engine::Quaternion::Euler(0.0f, 0.0f, degrees);
    // A quaternion holds half the turn: 90 degrees gives z = sin 45 and w = cos 45, both about
    // 0.7071.
    const double half = degrees * kDegToRad * 0.5;
    return {0.0f, 0.0f, static_cast<float>(std::sin(half) + 0.0), static_cast<float>(std::cos(half))};
}

// With x and y zero the matrix entries for the x and y angles are exact zeros and ones, so those
// angles come out 0 whatever the signs of the zeros; z is the general formula with the zero terms
// left out (a zero's sign can only flip an arctangent of 0 or 180 degrees, which wrap the same).
engine::Vector3 CarMachineCtrl::EulerAnglesOf(const engine::Quaternion& q)
{
    // Values that are not finite take the general formula's gimbal branch.
    if (!(q.x == 0.0f && q.y == 0.0f && std::isfinite(q.z) && std::isfinite(q.w))) return q.EulerAngles();
    double qz = q.z, qw = q.w;
    const double length = std::sqrt(qz * qz + qw * qw);
    // A length this close to zero gives no usable direction to normalise, so it counts as no
    // rotation.
    if (length < 1e-12) return engine::Vector3::Zero();
    qz /= length;
    qw /= length;
    // These two are the sine and cosine of the full angle: z = w = 0.7071 gives 1 and 0, and the
    // arctangent turns that into 90 degrees.
    const double m10 = 2.0 * (qw * qz);
    const double m11 = 1.0 - 2.0 * (qz * qz);
    return {0.0f, 0.0f, WrapDegrees(std::atan2(m10, m11) * kRadToDeg)};
}

// Turns a reading into a needle angle limited to ten turns either way; a product that is infinite
// or not a number gives 0. A speed of 80 with the factor -1.375 gives -110 degrees.
float CarMachineCtrl::NeedleAngle(float reading, float factor)
{
    const float angle = reading * factor;
    if (!std::isfinite(angle)) return 0.0f;
    return engine::Mathf::Clamp(angle, -3600.0f, 3600.0f);
}

// Clamping before the cast keeps the value in int's range, since converting a float outside it is
// undefined. The cast drops the fraction, so 59.9 shows as 59 and -0.5 as 0.
int CarMachineCtrl::DisplaySpeed(float speed, float speedRate)
{
    const float shown = speed * speedRate;
    if (!std::isfinite(shown)) return 0;
    return int(engine::Mathf::Clamp(shown, -99999.0f, 99999.0f));
}

// Looks the controller up on first use and again whenever the stored reference is gone. A failed
// lookup is not final: the next call tries again.
engine::CarController* CarMachineCtrl::Car() const
{
    if (engine::CarController* car = car_.Get()) return car;
    engine::CarController* car = GetGameObject()->GetComponent<engine::CarController>();
    car_ = car;
    return car;
}

void CarMachineCtrl::SetLamp(const engine::Ref<engine::GameObject>& lamp, bool on)
{
    if (engine::GameObject* go = lamp.Get()) go->SetActive(on);
}

void CarMachineCtrl::Start()
{
    SetLamp(leftBackLight, false);
    SetLamp(rightBackLight, false);
    SetLamp(backRunLight, false);
    SetLamp(breakLight, false);
    Tint(nearUiLight, WhiteAlpha(0.0f));
    Tint(farUiLight, WhiteAlpha(0.0f));
    Tint(noLightUi, WhiteAlpha(1.0f));

    // If no panel is created, ui stays unset and the panel's share of the work is skipped here and
    // in the handlers.
    if (engine::GameObject* panel = engine::Resources::Instantiate("MobileCarControl")) {
        ui = panel->GetComponent<TruckUi>();
        DriveCarChange* hub = DriveCarChange::single();
        hub->CarUserUI.emplace_back(panel);
        // The hub may have switched to the helicopter before this car's first frame: its panel
        // then starts hidden, as the hub's own switch would have left it.
        if (hub->nowDrivetype == DriveType::plane) panel->SetActive(false);
        if (TruckUi* t = ui.Get()) hub->instrument = t->biao;
    }
    // Reads ui, so it has to follow the creation of the panel.
    WireButtons();

    engine::CarController* car = Car();
    if (car) {
        flashAudio = engine::CarController::CreateAudioSource(GetGameObject(), "flashSound", 20.0f, 100.0f, 0.0f,
                                                              flashSoundClip, true, true, false);
        // Starts silent; Update raises the volume while a flasher mode is on.
        if (engine::AudioSource* a = flashAudio.Get()) a->SetVolume(0.0f);
        breakAudio = engine::CarController::CreateAudioSource(GetGameObject(), "breakSound", 20.0f, 100.0f, 1.0f,
                                                              breakSoundClip, false, false, false);
    }
    if (CarInsideRadio* radio = radioui.Get()) SoundSetting::MusicMuted() ? radio->StopPlay() : radio->StartPlay();
}

void CarMachineCtrl::WireButtons()
{
    TruckUi* t = ui.Get();
    if (!t) return;
    // The listener goes on the Button found on the component's object, so the panel can refer to
    // its buttons through other component types. Empty slots and objects without a Button are
    // skipped.
    auto wire = [this](engine::Component* c, void (CarMachineCtrl::*handler)()) {
        if (!c) return;
        engine::Button* b = c->GetGameObject()->GetComponent<engine::Button>();
        if (b) b->OnClick().AddListener(this, handler);
    };
    wire(t->twoFlashButton.Get(), &CarMachineCtrl::TwoFlash);
    wire(t->leftFlashButton.Get(), &CarMachineCtrl::LeftFlash);
    wire(t->rightFlashButton.Get(), &CarMachineCtrl::RightFlash);
    wire(t->wiperButton.Get(), &CarMachineCtrl::OnSwper);
    wire(t->carLightButton.Get(), &CarMachineCtrl::OnCarLight);
    wire(t->trumpetButton.Get(), &CarMachineCtrl::OnTrumpet);
    wire(t->engineButton.Get(), &CarMachineCtrl::OnEngineStart);
}

// A missing panel, car, rigidbody or registry leads to a zero reading or a skipped write, so the
// cockpit gauges keep working without the touch panel.
void CarMachineCtrl::Update()
{
    TruckUi* t = ui.Get();
    engine::CarController* car = Car();
    const float dt = engine::Time::DeltaTime();

    engine::DPadAxis* pedal = t ? t->carRunDir.Get() : nullptr;
    // Any multiplier other than 1 counts as reverse; without a pedal the display shows drive.
    const bool reverse = pedal && pedal->GetMultiplier() != 1.0f;
    SetLamp(backRunLight, reverse);
    static const std::string kReverse = "R", kDrive = "D";
    const std::string& letter = reverse ? kReverse : kDrive;
    if (t) SetText(t->dirText, letter);
    SetText(dirText, letter);

    // The registry belongs to the input system, which outlives this frame: one lookup for both reads.
    const engine::VirtualAxisRegistry* axes = engine::VirtualAxisRegistry::Main();
    const float jump = axes ? axes->AxisOrButton("Jump", jumpAxis_) : 0.0f;
    // The lamp needs the axis at exactly 1, while the brake sound below already reacts above 0.5.
    SetLamp(breakLight, jump == 1.0f);
    if (t) Select(t->engineButton, car && car->IsEngineRunning());

    // The mixer setting is read only where a sound could start or be heard.
    auto soundOn = [] { return !SoundSetting::MixerMuted(); };
    if (engine::AudioSource* a = flashAudio.Get())
        a->SetVolume(backFlashType != 0 && TimeManager::scale() != 0.0f && soundOn() ? 1.0f : 0.0f);

    float forward = 0.0f;
    engine::Rigidbody* rb = body_.Get();
    if (!rb) body_ = rb = GetGameObject()->GetComponent<engine::Rigidbody>();
    // Velocity is taken in the car's own frame, so sideways sliding does not count as forward
    // speed.
    if (rb) forward = GetTransform()->InverseTransformDirection(rb->GetVelocity()).z;
    engine::AudioSource* squeal = breakAudio.Get();
    // canBreak works as a latch: moving faster than 2 in either direction arms it, and braking
    // below 1 uses it up. Holding the brake at rest therefore sounds once, and small speed changes
    // around 1 do not repeat it. With the mixer muted the latch stays armed.
    if (jump > 0.5f && canBreak && engine::Mathf::Abs(forward) < 1.0f && !(squeal && squeal->IsPlaying()) &&
        soundOn()) {
        canBreak = false;
        ++breakSoundCount_;
        if (squeal) squeal->Play();
    }
    if (engine::Mathf::Abs(forward) > 2.0f) canBreak = true;

    const float speed = car ? car->GetSpeed() : 0.0f;
    const float rpm = car ? car->GetEngineRPM() : 0.0f;
    // The step passed below is dt, so the needle creeps at one degree per second and needs 40 s
    // for the whole way.
    const float waterGoal = speed < 10.0f ? 0.0f : -40.0f;
    if (t) TurnNeedleTowards(t->waterArrow, waterGoal, dt, water_);
    // Runs after the panel's gauge, whose fresh entry serves as the twin: two needles at the same
    // rotation then cost one calculation.
    TurnNeedleTowards(insideWaterArrow, waterGoal, dt, insideWater_, t ? &water_ : nullptr);

    if (t) {
        SetNeedle(t->rpmArrow, NeedleAngle(rpm, EngineRPMs), rpm_);
        SetNeedle(t->speedArrow, NeedleAngle(speed, -1.375f * speedRate), speed_);
    }
    SetNeedle(insideRpmArrow, NeedleAngle(rpm, EngineRPMs_2), insideRpm_);
    SetNeedle(insideSpeedArrow, NeedleAngle(speed, SpeedRPMs * speedRate), insideSpeed_);

    const int shown = DisplaySpeed(speed, speedRate);
    // The strings are rebuilt only when the whole number changes. shownKnown_ covers the first
    // frame, before shown_ holds a reading.
    if (!shownKnown_ || shown != shown_) {
        const std::string digits = std::to_string(shown);
        shownUpper_ = digits + "KM/H";
        shownLower_ = digits + "km/h";
        shown_ = shown;
        shownKnown_ = true;
    }
    if (t) SetText(t->speedText, shownUpper_);
    SetText(speedText, shownLower_);

    const float steer = axes ? axes->AxisOrButton("Horizontal", steerAxis_) : 0.0f;
    // Full steering is 540 degrees, one and a half turns; at 300 degrees per second the wheel gets
    // there from the centre in 1.8 s.
    const float goal = std::isfinite(steer) ? engine::Mathf::Clamp(steer, -1.0f, 1.0f) * 540.0f : 0.0f;
    // The angle is tracked in its own field because a rotation cannot tell whole turns apart: 540
    // would read back as 180.
    nowWheelAngle = engine::Mathf::MoveTowards(nowWheelAngle, goal, 300.0f * dt);
    if (engine::Transform* wheel = steeringWheel.Get()) {
        // The new rotation depends only on the wheel's rotation and the angle: the same two give
        // the last turn's result.
        const engine::Quaternion from = wheel->GetLocalRotation();
        if (wheel_.needle != steeringWheel.GetHandle() || !SameBits(wheel_.from, from) ||
            wheel_.goal != nowWheelAngle) {
            const engine::Vector3 e = EulerAnglesOf(from);
            // The wheel keeps its x and y angles and takes the new z. The step field plays no part
            // in this key and stays 0.
            wheel_ = {steeringWheel.GetHandle(), from, nowWheelAngle, 0.0f,
                      RotationOf(engine::Vector3(e.x, e.y, nowWheelAngle))};
        }
        Place(*wheel, wheel_);
    }
}

void CarMachineCtrl::OnEngineStart()
{
    if (engine::CarController* car = Car()) car->KillOrStartEngine();
}

void CarMachineCtrl::OnTrumpet()
{
    engine::AudioManager::PlaySound("Horn4", 1.0f);
}

void CarMachineCtrl::OnCarLight()
{
    // Cycles through 0 (off), 1 (near) and 2 (far), then back to 0. The lamps and icons below are
    // all derived from this value, so one icon shows in each state.
    carLightState = (carLightState + 1) % 3;
    if (TruckUi* t = ui.Get())
        if (TwoStateButton* b = t->carLightButton.Get()) b->ChangeTo(carLightState);
    SetLamp(nearLight, carLightState == 1);
    SetLamp(farLight, carLightState == 2);
    Tint(nearUiLight, carLightState == 1 ? kGreen : WhiteAlpha(0.0f));
    Tint(farUiLight, carLightState == 2 ? kGreen : WhiteAlpha(0.0f));
    Tint(noLightUi, WhiteAlpha(carLightState == 0 ? 1.0f : 0.0f));
}

void CarMachineCtrl::OnSwper()
{
    TruckUi* t = ui.Get();
    engine::Transform* arms[2] = {swperRight.Get(), swperLeft.Get()};
    if (swperOn) {
        swperOn = false;
        if (t) Select(t->wiperButton, false);
        for (engine::Transform* arm : arms) {
            if (!arm) continue;
            // The endless swing has to be killed first, or it would go on writing the rotation
            // against the return to rest.
            engine::Tweens::KillTarget(arm);
            engine::TransformTween::LocalRotate(arm, engine::Vector3(), 0.5f);
        }
    } else {
        swperOn = true;
        if (t) Select(t->wiperButton, true);
        for (engine::Transform* arm : arms) {
            if (!arm) continue;
            // One stroke takes half a second, so the arm is back at its starting angle after a
            // full second.
            engine::TransformTween::LocalRotate(arm, engine::Vector3(0.0f, 0.0f, 84.0f), 0.5f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
}

// The flasher codes are 1 for left, 2 for right and 3 for both; BackFreash decodes the same
// values.
void CarMachineCtrl::LeftFlash()
{
    StartBackFreash(1);
}

void CarMachineCtrl::RightFlash()
{
    StartBackFreash(2);
}

void CarMachineCtrl::TwoFlash()
{
    StartBackFreash(3);
}

// Clears lamps, buttons, icons and the pending blink before looking at the mode, so each press
// starts from a dark state. Pressing left while left is flashing switches it off; pressing right
// instead goes straight to right.
void CarMachineCtrl::StartBackFreash(int type)
{
    SetLamp(leftBackLight, false);
    SetLamp(rightBackLight, false);
    // BackFreash flips this flag before using it, so starting from false makes the first call
    // light the lamps.
    backLightIsOn = false;
    // Without this, a change of mode would leave the earlier repeating call running beside the new
    // one, and the lamps would toggle twice per period.
    CancelInvoke("BackFreash");
    if (TruckUi* t = ui.Get()) {
        Select(t->leftFlashButton, false);
        Select(t->rightFlashButton, false);
        Select(t->twoFlashButton, false);
    }
    Tint(leftFlashUiLight, engine::Color::White());
    Tint(rightFlashUiLight, engine::Color::White());
    if (type != backFlashType) {
        if (engine::AudioSource* a = flashAudio.Get()) {
            // Restarting the clip lines its beginning up with the first blink, which follows 0.01
            // s later.
            a->Stop();
            a->Play();
        }
        backFlashType = type;
        // One toggle every half second gives a full on and off cycle per second.
        InvokeRepeating("BackFreash", 0.01f, 0.5f);
    } else {
        // Mode 0 also silences the flasher sound at the next Update.
        backFlashType = 0;
    }
}

void CarMachineCtrl::BackFreash()
{
    backLightIsOn = !backLightIsOn;
    const bool on = backLightIsOn;
    const bool left = backFlashType == 1 || backFlashType == 3;
    const bool right = backFlashType == 2 || backFlashType == 3;
    // A side outside the current mode is not touched, as StartBackFreash has already switched it
    // off.
    if (left) {
        SetLamp(leftBackLight, on);
        Tint(leftFlashUiLight, on ? kGreen : engine::Color::White());
    }
    if (right) {
        SetLamp(rightBackLight, on);
        Tint(rightFlashUiLight, on ? kGreen : engine::Color::White());
    }
    if (TruckUi* t = ui.Get()) {
        // Mode 3 blinks the button for both sides and leaves the single-side buttons unselected.
        const engine::Ref<TwoStateButton>& b =
            backFlashType == 1 ? t->leftFlashButton : (backFlashType == 2 ? t->rightFlashButton : t->twoFlashButton);
        Select(b, on);
    }
}

void CarMachineCtrl::OnCollisionEnter(const engine::Collision& collision)
{
    // Hits without a contact point and impacts slower than 5 do not shake the camera.
    if (collision.ContactCount() < 1 || collision.relativeVelocity.Magnitude() < 5.0f) return;
    engine::Log::Info("Shake");
    if (SmoothFollow* cam = LevelRulesLink::FollowCamera()) cam->ShakeCamera(0.5f, 1.0f, 50, 90.0f, false);
}
