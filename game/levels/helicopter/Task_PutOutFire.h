#pragma once
#include "engine/core/Ref.h"
#include "game/levels/helicopter/HelicopterTask.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class FirePoint;

/// A fire-fighting task: over the bay the helicopter is held still and sprays water until its fire
/// point is out.
class Task_PutOutFire : public HelicopterTask {
public:
    static void Reflect(engine::TypeBuilder<Task_PutOutFire>& t);

    void GetExData() override;
    void ParkOK(engine::GameObject* obj) override;
    void ChangePosisionOver();
    void Update() override;
    /// Authoring: keeps the fire point's position in the person position fields.
    void SavePosition();

    engine::Ref<FirePoint> firePoint;
    engine::Ref<HelicopterCtrl> helicopterCtrl;

protected:
    void TaskStart() override;

private:
    bool spraying_ = false;
    bool finished_ = false;
};
