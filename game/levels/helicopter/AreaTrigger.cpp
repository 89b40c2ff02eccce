/*
 * Reacts to vehicle probes crossing a trigger volume. On entry it counts the probe, lowers the
 * playlists and has the people listed by the linked task call for help; on exit it takes the count
 * back and raises the playlists again. The people are read from the task's own getInList at that
 * moment, so no one calls before the task has created them.
 */
#include "game/levels/helicopter/AreaTrigger.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/levels/EasyPrefabExData.h"
#include "game/levels/ParkTriger.h"
#include "game/levels/helicopter/Task_LadderNode.h"
#include "game/levels/helicopter/Task_ThrowGoods.h"
#include "game/levels/people/DancePeople.h"

void AreaTrigger::Reflect(engine::TypeBuilder<AreaTrigger>& t)
{
    t.Field("hitCount", &AreaTrigger::hitCount)
        .Field("target", &AreaTrigger::target)
        .Field("task_LadderNode", &AreaTrigger::task_LadderNode)
        .Field("isThrowThing", &AreaTrigger::isThrowThing)
        .Field("task_ThrowGoods", &AreaTrigger::task_ThrowGoods);
}

const char* AreaTrigger::HelpSound(bool male)
{
    if (!male) return "Help_Female1";
    return engine::Random::Global().Range(0, 2) == 0 ? "Help_Male1" : "Help_Male2";
}

void AreaTrigger::OnTriggerEnter(engine::Collider* other)
{
    if (!ParkTriger::IsProbe(other)) return;
    ++hitCount;
    target = other->GetTransform();
    const float volume = engine::AudioManager::GetPlaylistMasterVolume();
    engine::Log::Info(EasyPrefabExData::FloatToText(volume), this);
    // A master volume of 0 skips the fade, so playlists that are silent are not raised to 0.2 by a
    // vehicle coming in.
    if (volume > 0) engine::AudioManager::FadeAllPlaylistsToVolume(0.2f, 2.0f);
    const std::vector<engine::Ref<DancePeople>>* people = nullptr;
    // The flag alone picks the task: when it is set, a linked ladder task is ignored, even if
    // task_ThrowGoods is empty.
    if (isThrowThing) {
        if (Task_ThrowGoods* task = task_ThrowGoods.Get()) people = &task->getInList;
    } else if (Task_LadderNode* task = task_LadderNode.Get()) {
        people = &task->getInList;
    }
    if (!people) return;
    for (const auto& p : *people)
        if (DancePeople* person = p.Get())
            engine::AudioManager::PlaySound3DAtTransform(HelpSound(person->isMale), person->GetTransform());
}

void AreaTrigger::OnTriggerExit(engine::Collider* other)
{
    if (!ParkTriger::IsProbe(other)) return;
    if (engine::AudioManager::GetPlaylistMasterVolume() > 0) engine::AudioManager::FadeAllPlaylistsToVolume(1.0f, 2.0f);
    target = nullptr;
    --hitCount;
}
