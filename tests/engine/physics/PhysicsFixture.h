#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace physics_test {

/// Records every contact callback its object receives, in order.
class ContactProbe : public engine::Behaviour {
public:
    std::vector<std::string> events;  // "trigger-enter:Other", "collision-stay:Other", ...
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    engine::Collision firstEnter;
    bool haveEnter = false;

    int Inside() const { return triggerEnter - triggerExit; }

    void OnTriggerEnter(engine::Collider* other) override
    {
        Note("trigger-enter", other);
        ++triggerEnter;
    }
    void OnTriggerStay(engine::Collider*) override { ++triggerStay; }
    void OnTriggerExit(engine::Collider* other) override
    {
        Note("trigger-exit", other);
        ++triggerExit;
    }
    void OnCollisionEnter(const engine::Collision& c) override
    {
        Note("collision-enter", c.collider);
        ++collisionEnter;
        if (!haveEnter) {
            firstEnter = c;
            haveEnter = true;
        }
    }
    void OnCollisionStay(const engine::Collision&) override { ++collisionStay; }
    void OnCollisionExit(const engine::Collision& c) override
    {
        Note("collision-exit", c.collider);
        ++collisionExit;
    }

private:
    void Note(const char* what, engine::Collider* other)
    {
        events.push_back(std::string(what) + ":" + (other ? other->GetGameObject()->Name() : std::string("?")));
    }
};

/// A headless engine with the physics room, stepped one fixed step (0.02 s) per frame.
class PhysicsTest : public testing_support::EngineTest {
protected:
    static constexpr double kStep = 0.02;

    void StepSeconds(double seconds) { Step(int(seconds / kStep + 0.5), kStep); }

    /// A box at `pos`; static when `mass` is 0.
    engine::GameObject* Box(const std::string& name, engine::Vector3 pos, engine::Vector3 size, float mass = 0.0f,
                            bool trigger = false)
    {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(pos);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        if (mass > 0.0f) go->AddComponent<engine::Rigidbody>()->SetMass(mass);
        return go;
    }

    engine::GameObject* Ball(const std::string& name, engine::Vector3 pos, float radius, float mass = 0.0f,
                             bool trigger = false)
    {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(pos);
        auto* s = go->AddComponent<engine::SphereCollider>();
        s->SetRadius(radius);
        s->SetIsTrigger(trigger);
        if (mass > 0.0f) go->AddComponent<engine::Rigidbody>()->SetMass(mass);
        return go;
    }

    /// A static floor `size` wide and long whose top is at y = 0.
    engine::GameObject* Floor(float size = 40.0f) { return Box("Floor", {0.0f, -0.5f, 0.0f}, {size, 1.0f, size}); }

    /// The two sides of a touching pair: a static trigger zone with a ball at its centre and no
    /// gravity, or a static floor with a crate resting on it. Returns the mover's place in touch.
    engine::Vector3 TouchingSides(bool trigger, engine::GameObject*& still, engine::GameObject*& mover)
    {
        if (trigger) {
            engine::Physics::SetGravity(engine::Vector3::Zero());
            still = Box("Zone", {0, 0, 0}, {4, 4, 4}, 0.0f, true);
            mover = Ball("Ball", {0, 0, 0}, 0.5f, 1.0f);
            return {0, 0, 0};
        }
        engine::Physics::SetGravity({0, -9.81f, 0});
        still = Floor();
        mover = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
        return {0, 0.5f, 0};
    }

    /// Two steps more in touch, then the mover taken far away for two steps and put back at rest at
    /// `inside` for two more: a pair that stays, exits and enters again.
    void LeaveAndComeBack(engine::GameObject* mover, engine::Vector3 inside)
    {
        Step(2, kStep);
        mover->GetTransform()->SetPosition({0, 20, 0});
        Step(2, kStep);
        mover->GetTransform()->SetPosition(inside);
        mover->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3::Zero());
        Step(2, kStep);
    }
};

}  // namespace physics_test
