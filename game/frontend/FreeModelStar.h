#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

/// The star count next to the free-ride gate. Once free ride is open the whole badge (the parent
/// object) goes away.
class FreeModelStar : public engine::Behaviour {
public:
    /// The text on the same object, taken at start.
    engine::Ref<engine::Text> nowStars;

    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<FreeModelStar>& t);
};
