/*
 * Adds the animator system to the engine and registers the animation enums, the controller's
 * description records and the components under the names the type registry knows them by.
 */
#include "engine/anim/AnimRoom.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/Spline.h"
#include "engine/anim/SplineControlPoint.h"
#include "engine/core/Engine.h"

namespace engine {

void InstallAnim(Engine& engine)
{
    engine.AddSystem(std::make_unique<AnimatorSystem>());
    TypeRegistry& types = engine.Types();
    // The values are spelled out because the sets have gaps: parameter types run 1, 3, 4, 9, so
    // numbering them by list position would give Int the wrong value. Keep each pair in step with
    // its enum.
    types.RegisterEnum<AnimatorParameterType>("AnimatorParameterType",
                                              {{"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9}});
    types.RegisterEnum<AnimatorConditionMode>(
        "AnimatorConditionMode",
        {{"If", 1}, {"IfNot", 2}, {"Greater", 3}, {"Less", 4}, {"Equals", 6}, {"NotEqual", 7}});
    types.RegisterEnum<AnimationEventParameter>("AnimationEventParameter",
                                                {{"None", 0}, {"String", 1}, {"Float", 2}, {"Int", 3}});
    types.RegisterEnum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", 0}, {"UnscaledTime", 2}});
    types.RegisterEnum<AvatarIKGoal>("AvatarIKGoal",
                                     {{"LeftFoot", 0}, {"RightFoot", 1}, {"LeftHand", 2}, {"RightHand", 3}});
    // The description records are registered without the "Def" of their C++ names, so data has to
    // use the shorter form.
    types.Register<AnimatorParameterDef>("AnimatorParameter");
    types.Register<AnimatorConditionDef>("AnimatorCondition");
    types.Register<AnimatorTransitionDef>("AnimatorTransition");
    types.Register<AnimationEventDef>("AnimationEvent");
    types.Register<AnimatorStateDef>("AnimatorState");
    types.Register<AnimatorLayerDef>("AnimatorLayer");
    types.Register<AnimatorController>("AnimatorController");
    // Unlike the records above, these three name Behaviour as a second type argument.
    types.Register<Animator, Behaviour>("Animator");
    types.Register<Spline, Behaviour>("Spline");
    types.Register<SplineControlPoint, Behaviour>("SplineControlPoint");
}

}  // namespace engine
