#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

/// A marker shown on the minimap while it is enabled.
class MiniMapPoint : public engine::Behaviour {
public:
    enum class MiniPointType { Player = 0, Other = 1 };

    MiniPointType type = MiniPointType::Other;
    std::shared_ptr<engine::Sprite> pointSptite;
    /// The icon, set on registration.
    engine::Ref<engine::Image> inMiniMapUI;
    engine::Color uiColor = engine::Color::White();
    /// Keep the icon inside the edges or the circle.
    bool alwaysShow = true;
    bool flashPoint = false;
    float width = 32.0f;
    float height = 32.0f;
    int pointtype = 0;

    /// The marker's world rotation the icon was last turned for, and the icon's rotation then: while
    /// both hold, turning the icon again would change nothing (kept by MiniMap::FreashPoints).
    engine::Quaternion turnedFor{0, 0, 0, 0};
    engine::Quaternion turnedTo{0, 0, 0, 0};

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<MiniMapPoint>& t);
};
