/*
 * Copies the animator's current state into the figure's transforms after the frame's updates. The
 * name and normalized time of the layer 0 state are read, the name is turned into a set of angles
 * and offsets, and these are written as local rotations and one local position. A single sine of
 * the normalized time drives the swings, so a pose whose swings are 0 holds still. Nothing is
 * remembered between frames: each pass overwrites the last.
 */
#include "game/levels/people/PersonPose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"

void PersonPose::Reflect(engine::TypeBuilder<PersonPose>& t)
{
    t.Field("animator", &PersonPose::animator)
        .Field("figure", &PersonPose::figure)
        .Field("legL", &PersonPose::legL)
        .Field("legR", &PersonPose::legR)
        .Field("armL", &PersonPose::armL)
        .Field("armR", &PersonPose::armR);
}

PersonPose::Pose PersonPose::PoseOf(std::string_view state)
{
    // Values a branch leaves out stay 0, the struct's default, so that angle or offset is neutral.
    Pose p;
    if (state == "walk" || state == "IdleWalk") {
        p.legSwing = 25;
        p.armSwing = 20;
    } else if (state == "run") {
        p.legSwing = 45;
        p.armSwing = 40;
        p.pitch = 10;
    } else if (state == "ClimbUp") {
        // The base is the middle of the swing: these arms move between -170 and -130 degrees, the
        // legs between -50 and -10.
        p.armBase = -150;
        p.armSwing = 20;
        p.legBase = -30;
        p.legSwing = 20;
    } else if (state == "Gesture_Hand_up_look_around") {
        p.armRaiseR = 150;
        p.armWave = 25;
    } else if (state == "SwimIdle") {
        p.pitch = 80;
        p.lift = -0.3f;
        p.armBase = -170;
        p.armSwing = 50;
        p.legSwing = 15;
    } else if (state == "BenchLieDown") {
        p.pitch = -90;
        p.lift = 0.12f;
        p.shift = 0.85f;
    } else if (state == "BenchSittingIdle") {
        p.legBase = -90;
        p.lift = -0.45f;
        p.armBase = -30;
    } else if (state == "CPRChest") {
        p.legBase = -90;
        p.lift = -0.45f;
        p.pitch = 30;
        p.armBase = -70;
        p.armSwing = 8;
    } else {
        p.armRaiseL = p.armRaiseR = 5;  // standing, arms a little away from the body
    }
    return p;
}

void PersonPose::LateUpdate()
{
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render || !render->GetRenderer()) return;
    engine::Animator* a = animator.Get();
    // Layer 0 is read next, so an animator without layers has to stop here.
    if (!a || a->GetLayerCount() == 0) return;
    engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    Apply(info.name, info.normalizedTime);
}

void PersonPose::Apply(std::string_view state, float normalizedTime)
{
    const Pose p = PoseOf(state);
    // One cycle is a full sine period: at 0.25 s is 1, and "walk" gives legL 25, legR -25, armL
    // -20 and armR 20, each arm opposite its own leg.
    const float s = std::sin(2.0f * engine::Mathf::PI * normalizedTime);
    auto set = [](const engine::Ref<engine::Transform>& part, float x, float z) {
        if (engine::Transform* t = part.Get()) t->SetLocalEulerAngles(engine::Vector3(x, 0.0f, z));
    };
    set(legL, p.legBase + p.legSwing * s, 0.0f);
    set(legR, p.legBase - p.legSwing * s, 0.0f);
    set(armL, p.armBase - p.armSwing * s, -p.armRaiseL);
    set(armR, p.armBase + p.armSwing * s, p.armRaiseR + p.armWave * s);
    // The local position is replaced, not added to, so an offset set on the figure itself is lost;
    // put it on a parent.
    if (engine::Transform* f = figure.Get()) {
        f->SetLocalPosition(engine::Vector3(0.0f, p.lift, p.shift));
        f->SetLocalEulerAngles(engine::Vector3(p.pitch, 0.0f, 0.0f));
    }
}
