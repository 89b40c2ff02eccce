#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class VirtualAxisRegistry;
class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody;
class WheelCollider;

/// Which wheels the engine drives.
enum class CarDriveType { FWD = 0, RWD = 1, AWD = 2 };

/// Drives a car body on four wheel colliders from the main virtual axes: "Horizontal" steers,
/// "Vertical" above 0 is throttle and below 0 brakes (and, once the car has stopped, reverses),
/// "Jump" is the handbrake. With player control off the inputs are ignored and the handbrake holds
/// the car. A single automatic gearbox gives the engine speed; past the top speed the engine stops
/// pushing. Runs on physics steps (FixedUpdate), before the simulation.
class CarController : public Behaviour {
public:
    static void Reflect(TypeBuilder<CarController>& t);

    /// The current value of a main-registry axis; a name known only as a button reads 1 while held,
    /// and an unknown name (or no running input room) reads 0.
    static float ReadAxis(std::string_view axis);
    /// The same read from `axes` (null reads 0): for code that reads several axes in a row.
    static float ReadAxis(const VirtualAxisRegistry* axes, std::string_view axis);

    // Configuration, also settable from content by these names.
    bool canControl = true;     ///< the player's input drives the car
    bool engineRunning = true;  ///< the engine runs; a stopped engine gives no drive
    /// The four wheels; found by where they sit on the car when unset.
    Ref<WheelCollider> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    CarDriveType driveType = CarDriveType::RWD;
    float engineTorque = 2400.0f;               ///< drive torque at full throttle, N m, shared by the driven wheels
    float brakeTorque = 1500.0f;                ///< per wheel at full brake, N m
    float handbrakeTorque = 5000.0f;            ///< per rear wheel at full handbrake, N m
    float engineBrakeTorque = 120.0f;           ///< per driven wheel while coasting, N m
    float maxSteerAngle = 40.0f;                ///< full-lock steer angle at low speed, degrees
    float highSpeedSteerAngle = 15.0f;          ///< full-lock steer angle from highSpeedSteerAngleAtSpeed on
    float highSpeedSteerAngleAtSpeed = 100.0f;  ///< km/h
    float maxSpeed = 220.0f;                    ///< top speed, km/h
    float maxReverseSpeed = 55.0f;              ///< top speed in reverse, km/h
    float minEngineRPM = 1000.0f;
    float maxEngineRPM = 7000.0f;
    int totalGears = 6;
    float antiRoll = 8000.0f;  ///< anti-roll bar stiffness per axle, N per unit of travel difference
    /// The engine's running loop, pitched by engine speed and louder with throttle while the player
    /// drives; none: a silent engine.
    std::shared_ptr<AudioClip> engineSound;

    /// Sets the full-lock steer angle, degrees.
    void SetMaxSteerAngle(float degrees) { maxSteerAngle = degrees; }
    float GetMaxSteerAngle() const { return maxSteerAngle; }
    /// Sets the top speed, km/h.
    void SetMaxSpeed(float kmh) { maxSpeed = kmh; }
    float GetMaxSpeed() const { return maxSpeed; }
    /// The top speed in reverse: maxReverseSpeed, never above the forward top speed, km/h.
    float ReverseTopSpeed() const { return std::min(maxReverseSpeed, maxSpeed); }
    /// Switches the player's control on or off.
    void SetCanControl(bool on) { canControl = on; }
    bool GetCanControl() const { return canControl; }

    /// Starts a stopped engine.
    void StartEngine();
    /// Stops a running engine.
    void KillEngine();
    /// Starts a stopped engine or kills a running one.
    void KillOrStartEngine();
    /// True while the engine runs.
    bool IsEngineRunning() const { return engineRunning; }

    /// Speed of the body, km/h (never negative).
    float GetSpeed() const;
    /// Engine speed, revolutions per minute (0 with the engine off).
    float GetEngineRPM() const { return engineRPM_; }
    /// True while the gearbox is in reverse.
    bool IsReversing() const { return reversing_; }
    /// Current forward gear, 0 for the first (and in reverse).
    int GetCurrentGear() const { return gear_; }
    /// The inputs the car used in its last step, after control and gear logic: steering -1..1,
    /// throttle, brake and handbrake 0..1.
    float GetSteerInput() const { return steerInput_; }
    float GetGasInput() const { return gasInput_; }
    float GetBrakeInput() const { return brakeInput_; }
    float GetHandbrakeInput() const { return handbrakeInput_; }

    /// Makes a child object named `audioName` under `holder` (at its origin) carrying a 3D audio source
    /// with the given settings; plays it now when asked, and destroys the child once a non-looping clip
    /// has played out when asked. Returns the source (owned by the child), or null for a missing or
    /// destroyed holder.
    static AudioSource* CreateAudioSource(GameObject* holder, const std::string& audioName, float minDistance,
                                          float maxDistance, float volume, const std::shared_ptr<AudioClip>& clip,
                                          bool loop, bool playNow, bool destroyAfterFinished);

    /// Finds the body and any unassigned wheels, and starts the engine sound.
    void Start() override;
    /// Sets the engine sound's pitch and volume from the engine. It is silent while the player does not
    /// drive, while time stands still, and with the audio manager's master (effects) volume at 0.
    void Update() override;
    /// Reads the axes and sets the wheels' torques and steering for the coming physics step.
    void FixedUpdate() override;

private:
    void FindParts();
    void ApplyAntiRoll(WheelCollider* left, WheelCollider* right);

    Ref<Rigidbody> body_;
    Ref<AudioSource> engineSource_;
    float engineRPM_ = 0.0f;
    bool reversing_ = false;
    int gear_ = 0;
    float steerInput_ = 0.0f;
    float gasInput_ = 0.0f;
    float brakeInput_ = 0.0f;
    float handbrakeInput_ = 0.0f;
};

}  // namespace engine
