#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/ui/PageSelect.h"

/// The arrows of a paged collection view: each shows only while there is a page its way.
class Pokedex : public engine::Behaviour {
public:
    engine::Ref<PageSelect> pages;
    engine::Ref<engine::Button> RightButton;
    engine::Ref<engine::Button> LeftButton;

    void OnRight();
    void OnLeft();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<Pokedex>& t);

private:
    int rightListener_ = -1;
    int leftListener_ = -1;
};
