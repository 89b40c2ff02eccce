/*
 * Gathers the tagged points afresh, picks the nearest one by straight-line distance and moves this
 * transform there, once at Start and again whenever StartRevise is called.
 */
#include "game/levels/AutoRevisePos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

void AutoRevisePos::Reflect(engine::TypeBuilder<AutoRevisePos>& t)
{
    t.Field("parkpos", &AutoRevisePos::parkpos)
        .Field("isDrop", &AutoRevisePos::isDrop)
        .Method("StartRevise", &AutoRevisePos::StartRevise);
}

void AutoRevisePos::Start()
{
    StartRevise();
}

void AutoRevisePos::StartRevise()
{
    // Emptied first, so a second call does not list the same points twice.
    parkpos.clear();
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("parkrevise")) parkpos.push_back(go);
    AutoResvise();
}

void AutoRevisePos::AutoResvise()
{
    engine::GameObject* best = nullptr;
    float bestDistance = 0;
    const engine::Vector3 here = GetTransform()->GetPosition();
    for (const auto& p : parkpos) {
        engine::GameObject* go = p.Get();
        if (!go) continue;
        const float d = (go->GetTransform()->GetPosition() - here).Magnitude();
        // The first live point is taken whatever its distance, because bestDistance starts at 0
        // and no distance is less than that.
        if (!best || d < bestDistance) {
            best = go;
            bestDistance = d;
        }
    }
    if (!best) return;
    // The limit is strict: a point 49.9 away is used, one exactly 50 away is not.
    if (bestDistance < 50.0f) {
        engine::Vector3 p = best->GetTransform()->GetPosition();
        if (isDrop) p.y -= 10.0f;
        GetTransform()->SetPosition(p);
    } else {
        engine::Log::Info("不需要修正");
    }
    engine::Log::Info("修正位置完毕");
}
