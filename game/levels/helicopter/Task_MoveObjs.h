#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "game/levels/helicopter/HelicopterTask.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A cargo task: over the bay the hook picks its load up (`isLoading`) or sets the hanging load down.
class Task_MoveObjs : public HelicopterTask {
public:
    static void Reflect(engine::TypeBuilder<Task_MoveObjs>& t);

    void GetExData() override;
    void ParkOK(engine::GameObject* obj) override;
    void ChangePosisionOver();
    /// Creates load `objNumber` of `hangObj` at `objTransform`.
    void CreatObj();
    void DoHook();
    void DoThrow();
    void DelayComplete();
    /// Authoring: keeps the load spot's position in the person position fields.
    void SavePosition();

    engine::Ref<engine::Transform> objTransform;
    std::vector<engine::Prefab> hangObj;
    int objNumber = 0;
    engine::Ref<engine::GameObject> objInstance;
    bool isLoading = true;
    engine::Ref<HelicopterCtrl> helicopterCtrl;

protected:
    void TaskStart() override;
};
