#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class ParkInfo;
class ParkTriger;

namespace engine {
class Rigidbody;
}

/// A car bay: the vehicle's probe must stay inside, slower than a limit, for the hold time.
class ParkCarArea : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ParkCarArea>& t);

    void Update() override;

    std::vector<engine::Ref<ParkTriger>> Sides;
    engine::Ref<ParkTriger> center;
    float angle = 0;
    float time = 0;
    float completeTime = 2;
    float progress = 0;
    bool succeed = false;
    std::string ParkCompleteSendMessge = "ParkComplete";
    float targetSpeed = 0;
    engine::Ref<ParkInfo> bar;
    bool isCar = false;
    bool needLanded = false;
    engine::Ref<engine::Transform> bestStopPosition;
    /// The probe that completed the hold, kept for the tasks that read it after the vehicle left.
    engine::Ref<engine::GameObject> parkedProbe;

protected:
    /// Whether `vehicle` (the probe's parent, may be null) meets this bay's condition at flat speed `speed`.
    virtual bool ConditionHolds(engine::GameObject* vehicle, float speed) const;
    virtual const char* BarTemplate() const { return "ParkCarInfo"; }

private:
    void DestroyBar();
};
