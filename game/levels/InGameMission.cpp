/*
 * Keeps the lists of task targets and task texts and answers questions about them: which target is
 * nearest, and how a task is announced.
 */
#include "game/levels/InGameMission.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

void InGameMission::Reflect(engine::TypeBuilder<InGameMission>& t)
{
    t.Field("missionInfos", &InGameMission::missionInfos)
        .Field("mainTarget", &InGameMission::mainTarget)
        .Field("othertarget", &InGameMission::othertarget);
}

float InGameMission::GetTwoTargetDistance(const engine::Vector3& a, const engine::Vector3& b)
{
    // Height is dropped, so (0, 10, 0) and (3, 0, 4) are 5 apart.
    return (engine::Vector3(a.x, 0, a.z) - engine::Vector3(b.x, 0, b.z)).Magnitude();
}

engine::Transform* InGameMission::GetNearestTarget(engine::Transform* from, bool isother) const
{
    if (!from) return nullptr;
    engine::Transform* best = nullptr;
    float bestDistance = 0;
    for (const auto& r : isother ? othertarget : mainTarget) {
        engine::Transform* t = r.Get();
        // Empty references are skipped, so a list holding nothing else also returns null.
        if (!t) continue;
        const float d = GetTwoTargetDistance(from->GetPosition(), t->GetPosition());
        // The first usable target is taken whatever its distance, so the starting 0 is never
        // compared.
        if (!best || d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

std::string InGameMission::FailInfo(int index) const
{
    const bool known = index >= 1 && index <= int(missionInfos.size());
    // With two infos, index 2 reads element 1, while index 3 gives just "TASK3 ".
    return "TASK" + std::to_string(index) + " " + (known ? missionInfos[size_t(index - 1)] : std::string());
}

std::string InGameMission::SucceedInfo(int index) const
{
    return FailInfo(index);
}
