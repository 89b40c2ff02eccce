#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
/// How a condition tests its parameter: If / IfNot for bools and triggers, the others for numbers.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
/// The argument an animation event passes to its method.
enum class AnimationEventParameter { None = 0, String = 1, Float = 2, Int = 3 };

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    static void Reflect(TypeBuilder<AnimatorParameterDef>& t);
};

struct AnimatorConditionDef {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    static void Reflect(TypeBuilder<AnimatorConditionDef>& t);
};

/// A transition from state `from` ("Any" or empty: from any state) to state `to`, taken when all its
/// conditions hold and, with `hasExitTime`, once the source has played `exitTime` (normalised). A
/// transition with neither conditions nor exit time is never taken.
struct AnimatorTransitionDef {
    std::string from;
    std::string to;
    float duration = 0.1f;      ///< cross-fade length
    bool fixedDuration = true;  ///< duration in seconds (else normalised to the source state)
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float offset = 0;  ///< normalised start time in the destination
    std::vector<AnimatorConditionDef> conditions;
    static void Reflect(TypeBuilder<AnimatorTransitionDef>& t);
};

/// A method called by name on the animator's object when playback passes `time` (seconds into the clip).
struct AnimationEventDef {
    float time = 0;
    std::string function;
    AnimationEventParameter parameter = AnimationEventParameter::None;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    static void Reflect(TypeBuilder<AnimationEventDef>& t);
};

/// A state: a clip of `length` seconds, looping or not, played at `speed`.
struct AnimatorStateDef {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEventDef> events;
    static void Reflect(TypeBuilder<AnimatorStateDef>& t);
};

/// A layer: its states, the state it starts in (the first when empty), transitions, weight and whether
/// it runs an inverse-kinematics pass.
struct AnimatorLayerDef {
    std::string name = "Base Layer";
    std::string defaultState;
    float weight = 1.0f;
    bool ikPass = true;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;
    static void Reflect(TypeBuilder<AnimatorLayerDef>& t);
    /// Index of state `name`, or -1.
    int FindState(std::string_view name) const;
};

/// The state machine an animator plays, as a content asset:
/// {"asset": "AnimatorController", "fields": {"parameters": [{"name": "Walk", "type": "Trigger"}],
///  "layers": [{"states": [{"name": "Idle", "length": 2, "loop": true}, ...], "transitions": [...]}]}}.
class AnimatorController : public Asset {
public:
    static void Reflect(TypeBuilder<AnimatorController>& t);

    std::vector<AnimatorLayerDef> layers;
    std::vector<AnimatorParameterDef> parameters;
};

}  // namespace engine
