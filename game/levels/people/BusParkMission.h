#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class BusRoadInfo;
class DancePeople;

/// A bus stop on a bay's object: when the bay reports "ParkOK", the waiting passengers set off one
/// every 2 s along the vehicle's boarding path; once none of them is left standing, boarding is
/// announced over ("PlayUp") once. "PlayDown" is posted when boarding begins.
class BusParkMission : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BusParkMission>& t);

    /// Seconds between two passengers setting off.
    static constexpr float kNextPeopleDelay = 2.0f;

    void Update() override;

    /// The bay's message; `obj` is the vehicle's "ParkCube" object.
    void ParkOK(engine::Ref<engine::GameObject> obj);
    /// Run by name: sends the next passenger, while any remain.
    void NextPeople();

    /// True once boarding has begun.
    bool Detecting() const { return detect; }

    std::vector<engine::Ref<DancePeople>> list;
    engine::Ref<BusRoadInfo> info;
    bool goOver = false;
    bool needGetIn = true;

private:
    /// Sends passenger `nowindex` along the boarding path (an empty path when the vehicle has none).
    void SendPassenger();

    int nowindex = 0;
    bool detect = false;
    bool doOnce = true;
};
