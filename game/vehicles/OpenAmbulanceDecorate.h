#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

/// The siren button of the car's controls.
class OpenAmbulanceDecorate : public engine::Behaviour {
public:
    /// Siren on.
    std::shared_ptr<engine::Sprite> sprite1;
    /// Siren off.
    std::shared_ptr<engine::Sprite> sprite2;

    void Start() override;
    /// Toggles the siren of the hub's car and shows the matching sprite.
    void OpenAmbulanceAudio();

    static void Reflect(engine::TypeBuilder<OpenAmbulanceDecorate>& t);

private:
    engine::Ref<engine::Image> image_;
};
