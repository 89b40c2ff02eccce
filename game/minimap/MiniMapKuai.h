#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

/// An area tile: an image of the ground placed on the minimap at its world x and z.
class MiniMapKuai : public engine::Behaviour {
public:
    engine::Vector2 size{130.0f, 130.0f};
    engine::Vector2 offset;
    /// The tile's image, set when added.
    engine::Ref<engine::Image> inMiniMapUI;
    engine::Color uiColor = engine::Color::White();
    std::shared_ptr<engine::Sprite> mapSprite;

    void Start() override;
    /// A tile enabled again after losing its image gets a new one.
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<MiniMapKuai>& t);
};
