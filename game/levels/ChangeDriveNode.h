#pragma once
#include "game/levels/MissionNode.h"
#include "game/vehicles/DriveType.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Switches the player between car and helicopter, then completes at once.
class ChangeDriveNode : public MissionNode {
public:
    static void Reflect(engine::TypeBuilder<ChangeDriveNode>& t);

    /// Deliberately empty: this node keeps its template name until it starts.
    void MissionInit() override {}
    void MissionStart() override;
    void GetExData() override;
    void SetExData(const std::vector<EasyPrefabsStringData>& list) override;

    DriveType changeDriveType = DriveType::car;
};
