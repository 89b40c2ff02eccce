#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/frontend/Garage.h"
#include "game/frontend/PlayerInfoWindows.h"
#include "game/ui/PageSelect.h"

/// The garage's driver gallery: one driver card per car of the garage, paged by the arrows of a
/// `Pokedex` on `pages`. The card is refilled whenever the page changes.
class DriverGallery : public engine::Behaviour {
public:
    engine::Ref<Garage> garage;
    engine::Ref<PlayerInfoWindows> card;
    engine::Ref<PageSelect> pages;

    /// Shows the gallery on the driver of the car on show.
    void Open();
    void Close();

    void Update() override;
    static void Reflect(engine::TypeBuilder<DriverGallery>& t);

private:
    void Fresh();
    int shown_ = -1;
};
