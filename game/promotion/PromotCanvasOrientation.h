#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/ScreenOrientation.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Event.h"
#include "game/promotion/ScreenOrientationConfig.h"

namespace PromotSystem {

/// Keeps a promotion template's canvas in step with the screen: swaps the reference resolution
/// between its tall and wide forms, shows the objects of the current orientation and, when asked,
/// sets the device's orientation while enabled and puts another one back when disabled.
class PromotCanvasOrientation : public engine::Behaviour {
public:
    bool showDebugLog = false;
    engine::Event<> _canvasOrientationChangeEvent;
    std::vector<engine::Ref<engine::GameObject>> portraitStateItems;
    std::vector<engine::Ref<engine::GameObject>> landscapeStateItems;
    bool detectCanvasOrientation = true;
    float detectCanvasOrientationDelay = 1;
    bool setDeviceOrientation = false;
    ScreenOrientationConfig oldScreenOrientation;
    ScreenOrientationConfig targetScreenOrientation;

    /// Portrait or landscape-left, never anything else: every landscape screen reads as landscape-left.
    static engine::ScreenOrientation screenOrientation();
    static bool IsLandscape() { return screenOrientation() == engine::ScreenOrientation::LandscapeLeft; }
    static engine::ScreenOrientation deviceOrientation();
    engine::ScreenOrientation canvasOrientation();
    engine::CanvasScaler* rootCanvasScaler();
    bool inChanging() const { return inChangeCanvasOrientation; }

    void CheckCanvasOrientation();
    void SetCanvasToOrientation(engine::ScreenOrientation target);
    void ChangeDeviceToTargetScreenOrientation() { Apply(targetScreenOrientation); }
    void ChangeDeviceBackToScreenOrientation() { Apply(oldScreenOrientation); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<PromotCanvasOrientation>& t);

private:
    engine::Routine ChangeCanvas(engine::ScreenOrientation target);
    void ShowStateItems(bool portrait);
    void Apply(const ScreenOrientationConfig& config);

    bool inChangeCanvasOrientation = false;
    float detectCanvasOrientationLeft = 0.5f;
    engine::Ref<engine::CanvasScaler> _rootCanvasScaler;
    engine::Ref<engine::Transform> _rootParentItem;
    bool lookedUp_ = false;
};

}  // namespace PromotSystem
