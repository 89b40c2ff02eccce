#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/IGuiDrawer.h"

/// A test panel with one button per snow effect and a "Close" button.
class Snow : public engine::Behaviour, public engine::IGuiDrawer {
public:
    engine::Ref<engine::GameObject> Blizzard;
    engine::Ref<engine::GameObject> FastSnow;
    engine::Ref<engine::GameObject> FluffySnow;

    void Awake() override;
    void Start() override;
    void OnGUI() override;

    /// Activates `which` (with its children) and deactivates the other two; null switches all off.
    void Show(engine::GameObject* which);

    static void Reflect(engine::TypeBuilder<Snow>& t);
};
