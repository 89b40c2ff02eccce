#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class GDELevelDataData;

/// The registry of the running tasks' targets.
class InGameMission : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<InGameMission>& t);

    void InitData(const std::shared_ptr<GDELevelDataData>& record) { (void)record; }
    /// The entry of `othertarget` (or `mainTarget`) nearest to `from` horizontally; the earlier of
    /// equal ones; null for an empty list.
    engine::Transform* GetNearestTarget(engine::Transform* from, bool isother) const;
    static float GetTwoTargetDistance(const engine::Vector3& a, const engine::Vector3& b);
    /// "TASK" + index + " " + the info of task `index` (1-based); an index outside the list names none.
    std::string FailInfo(int index) const;
    std::string SucceedInfo(int index) const;

    std::vector<std::string> missionInfos;
    std::vector<engine::Ref<engine::Transform>> mainTarget;
    std::vector<engine::Ref<engine::Transform>> othertarget;
};
