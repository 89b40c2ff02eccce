#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class CarParkGameRule;

/// The star timer: names the time limit of the best star still reachable and plays each star's
/// tween once when the time left falls below its threshold.
class ShowUIStarsContr : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ShowUIStarsContr>& t);

    void Start() override;
    void Update() override;

    engine::Ref<CarParkGameRule> carParkGameRule;
    float totalTime = 0;
    bool _enable = true;
    engine::Ref<engine::Text> StarText;
    float goodtime1 = 0, goodtime2 = 0, goodtime3 = 0;
    bool showStarFlag[3] = {true, true, true};

private:
    void SetText(float t);
};
