/*
 * Binds the fields of the animator controller's data types to string names, and finds a layer's
 * states by name. The Reflect functions form a tree: a controller lists layers and parameters, a
 * layer lists states and transitions, a transition lists conditions and a state lists events. The
 * strings match the keys an asset is written with, so changing one changes the content format.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void AnimatorParameterDef::Reflect(TypeBuilder<AnimatorParameterDef>& t)
{
    t.Field("name", &AnimatorParameterDef::name)
        .Field("type", &AnimatorParameterDef::type)
        .Field("defaultFloat", &AnimatorParameterDef::defaultFloat)
        .Field("defaultInt", &AnimatorParameterDef::defaultInt)
        .Field("defaultBool", &AnimatorParameterDef::defaultBool);
}

void AnimatorConditionDef::Reflect(TypeBuilder<AnimatorConditionDef>& t)
{
    t.Field("parameter", &AnimatorConditionDef::parameter)
        .Field("mode", &AnimatorConditionDef::mode)
        .Field("threshold", &AnimatorConditionDef::threshold);
}

// `from` and `to` hold state names, not indices, so reordering states leaves a transition intact
// while renaming a state means editing the transitions that name it.
void AnimatorTransitionDef::Reflect(TypeBuilder<AnimatorTransitionDef>& t)
{
    t.Field("from", &AnimatorTransitionDef::from)
        .Field("to", &AnimatorTransitionDef::to)
        .Field("duration", &AnimatorTransitionDef::duration)
        .Field("fixedDuration", &AnimatorTransitionDef::fixedDuration)
        .Field("hasExitTime", &AnimatorTransitionDef::hasExitTime)
        .Field("exitTime", &AnimatorTransitionDef::exitTime)
        .Field("offset", &AnimatorTransitionDef::offset)
        .Field("conditions", &AnimatorTransitionDef::conditions);
}

void AnimationEventDef::Reflect(TypeBuilder<AnimationEventDef>& t)
{
    t.Field("time", &AnimationEventDef::time)
        .Field("function", &AnimationEventDef::function)
        .Field("parameter", &AnimationEventDef::parameter)
        .Field("stringParameter", &AnimationEventDef::stringParameter)
        .Field("floatParameter", &AnimationEventDef::floatParameter)
        .Field("intParameter", &AnimationEventDef::intParameter);
}

void AnimatorStateDef::Reflect(TypeBuilder<AnimatorStateDef>& t)
{
    t.Field("name", &AnimatorStateDef::name)
        .Field("length", &AnimatorStateDef::length)
        .Field("loop", &AnimatorStateDef::loop)
        .Field("speed", &AnimatorStateDef::speed)
        .Field("events", &AnimatorStateDef::events);
}

void AnimatorLayerDef::Reflect(TypeBuilder<AnimatorLayerDef>& t)
{
    t.Field("name", &AnimatorLayerDef::name)
        .Field("defaultState", &AnimatorLayerDef::defaultState)
        .Field("weight", &AnimatorLayerDef::weight)
        .Field("ikPass", &AnimatorLayerDef::ikPass)
        .Field("states", &AnimatorLayerDef::states)
        .Field("transitions", &AnimatorLayerDef::transitions);
}

// Compares names exactly, case included, in list order, so the first of two equal names wins: with
// Idle, Walk, Walk, the name "Walk" gives 1.
int AnimatorLayerDef::FindState(std::string_view name) const
{
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    // Reached for an unknown name and for a layer without states; check for -1 before indexing
    // `states`.
    return -1;
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t)
{
    t.Field("layers", &AnimatorController::layers).Field("parameters", &AnimatorController::parameters);
}

}  // namespace engine
