#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"

/// Sets its camera up as an orthographic view of a target resolution.
class OrthoCameraSetter : public engine::Behaviour {
public:
    int targetWidth = 1024;
    int targetHeight = 768;

    /// The resolution set last.
    static engine::Vector2 screenSize() { return screenSize_; }

    void Start() override;
    static void Reflect(engine::TypeBuilder<OrthoCameraSetter>& t);

private:
    static engine::Vector2 screenSize_;
};
