/*
 * Thins a level that holds too many missions and finishes down to a random selection. Being erased
 * from a list means being kept in the scene, since whatever is still listed at the end is
 * destroyed. The start point takes its pose from one of the missions about to go.
 */
#include "game/levels/LevelCreator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"

void LevelCreator::Reflect(engine::TypeBuilder<LevelCreator>& t)
{
    t.Field("missionlist", &LevelCreator::missionlist)
        .Field("finallist", &LevelCreator::finallist)
        .Field("startpoint", &LevelCreator::startpoint)
        .Field("number", &LevelCreator::number)
        .Method("CreartLevel", &LevelCreator::CreartLevel);
}

void LevelCreator::CreartLevel()
{
    // Strictly more missions than `number` are needed, so that one is left over for the start:
    // number 4 needs at least 5.
    if (number < 0 || int(missionlist.size()) <= number || finallist.empty()) {
        engine::Log::Error(GetGameObject()->Name() + ": a random layout needs more than " + std::to_string(number) +
                               " missions and a finish",
                           GetGameObject());
        return;
    }
    auto pick = [](size_t n) { return size_t(engine::Random::Global().Range(0, int(n))); };
    // With 10 missions and number 4, four leave the list and survive, and six remain to be
    // destroyed.
    for (int i = 0; i < number; ++i) missionlist.erase(missionlist.begin() + std::ptrdiff_t(pick(missionlist.size())));
    engine::GameObject* start = missionlist[pick(missionlist.size())].Get();
    if (engine::Transform* sp = startpoint.Get(); sp && start) {
        // The pose is copied now, because the chosen mission is destroyed below.
        sp->SetPositionAndRotation(start->GetTransform()->GetPosition(), start->GetTransform()->GetRotation());
    }
    finallist.erase(finallist.begin() + std::ptrdiff_t(pick(finallist.size())));
    if (engine::Transform* sp = startpoint.Get()) sp->Translate(engine::Vector3(0, 2.5f, 0));
    for (auto& m : missionlist)
        if (m) engine::DestroyImmediate(m.Get());
    for (auto& f : finallist)
        if (f) engine::DestroyImmediate(f.Get());
}
