#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimatorController;
template <class T>
class TypeBuilder;

/// The limbs inverse kinematics can reach with.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
/// The clock an animator runs on.
enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

/// What a layer plays: the state's name, its time and length.
struct AnimatorStateInfo {
    std::string name;          ///< the state's name ("" when the layer plays nothing)
    std::string layerName;     ///< the layer's name
    float normalizedTime = 0;  ///< time over length; counts up past 1 for looping states
    float length = 0;          ///< seconds one pass takes at the state's speed
    float speed = 1;
    bool loop = false;
    /// True when `stateName` is the state's name or "<layer>.<state>".
    bool IsName(std::string_view stateName) const;
};

/// Implemented by behaviours on an animated object that place inverse-kinematics goals: called once per
/// frame and layer with an IK pass, after the animator advanced.
class AnimatorIKReceiver {
public:
    virtual ~AnimatorIKReceiver() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

/// Plays the states of an animator controller, layer by layer, as state: no skeleton is posed.
///
/// Each frame (the anim room's system, in OnUpdate: after Update, delayed calls and routines, before
/// LateUpdate) every enabled animator advances its layers by scaled time (unscaled with UnscaledTime)
/// times `speed` times the state's speed; fires the animation events its states pass (methods called by
/// name on the object); takes the first controller transition whose conditions hold (consuming the
/// triggers it tests); ends cross-fades; then runs the IK pass. The IK goals are kept as set until
/// changed. Enabling the animator (again) starts every layer in its default state with default
/// parameters.
class Animator : public Behaviour {
public:
    static void Reflect(TypeBuilder<Animator>& t);
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& GetController() const { return controller_; }
    /// Sets the state machine and restarts it.
    void SetController(std::shared_ptr<AnimatorController> controller);
    float GetSpeed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode GetUpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool GetApplyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool on) { applyRootMotion_ = on; }

    /// Plays `state` at once on `layer` (-1: the first layer that has it) from `normalizedTime`; with no
    /// time given, a state that already plays keeps its time and another starts at 0.
    void Play(std::string_view state, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    /// Plays from a time in seconds.
    void PlayInFixedTime(std::string_view state, int layer = -1, float fixedTime = 0);
    /// Cross-fades to `state` over `normalizedDuration` of the current state's length, starting it at
    /// `normalizedTimeOffset`. A cross-fade to the state already faded to goes on undisturbed.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0);
    /// As CrossFade with the duration and offset in seconds.
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float fixedTimeOffset = 0);
    /// True when `layer` has a state named `state`.
    bool HasState(int layer, std::string_view state) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    /// The state layer `layer` plays (the source while a cross-fade runs).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The state a cross-fade on `layer` goes to (empty name when none runs).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int GetLayerCount() const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    /// Weights 0..1 (clamped).
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetLookAtPosition(const Vector3& position) { lookAtPosition_ = position; }
    Vector3 GetLookAtPosition() const { return lookAtPosition_; }
    void SetLookAtWeight(float weight) { lookAtWeight_ = weight < 0 ? 0 : (weight > 1 ? 1 : weight); }
    float GetLookAtWeight() const { return lookAtWeight_; }

    /// Starts every layer over in its default state and resets the parameters.
    void Rebind();
    /// Advances by `delta` seconds (the anim system calls it each frame with the right clock).
    void Advance(float delta);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int current = -1;
        float time = 0;  // seconds into the current state
        int next = -1;
        float nextTime = 0;
        float fadeDuration = 0;
        float fadeElapsed = 0;
        float weight = 1;
    };
    struct IKGoal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0, rotationWeight = 0;
    };

    bool Ready(const char* op) const;
    int ResolveLayer(std::string_view state, int layer, int& stateIndex) const;
    void StartFade(LayerRun& run, int layerIndex, int state, float seconds, float offsetSeconds);
    AnimatorStateInfo Info(int layer, int state, float time) const;
    float StateLength(int layer, int state) const;
    bool AdvanceState(int layer, int state, float& time, float dt);
    bool CheckTransitions(int layerIndex);
    Param* FindParam(std::string_view name, AnimatorParameterType type, const char* op);
    const Param* FindParam(std::string_view name, AnimatorParameterType type, const char* op) const;
    void WarnOnce(const std::string& key, const std::string& message) const;

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool applyRootMotion_ = false;
    std::vector<LayerRun> layers_;
    // The object's inverse-kinematics receivers in component order, taken again when its components
    // change (a receiver's type never changes, so only liveness and enabled are read per call).
    std::vector<Ref<Behaviour>> ikReceivers_;
    uint64_t ikVersion_ = 0;
    bool ikKnown_ = false;
    const std::vector<Ref<Behaviour>>& IkReceivers();
    std::map<std::string, Param, std::less<>> params_;
    IKGoal ik_[4];
    Vector3 lookAtPosition_;
    float lookAtWeight_ = 0;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
