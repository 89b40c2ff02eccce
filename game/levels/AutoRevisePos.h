#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Snaps its object onto the nearest "parkrevise" point (or 10 units below it) within 50 units.
class AutoRevisePos : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<AutoRevisePos>& t);

    void Start() override;
    void StartRevise();
    void AutoResvise();

    std::vector<engine::Ref<engine::GameObject>> parkpos;
    bool isDrop = false;
};
