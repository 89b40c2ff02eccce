#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// One level of the level map: locked, or unlocked with its stars; a click on an unlocked one
/// starts the level.
class LevelIcon : public engine::Behaviour {
public:
    int level = 0;
    int starCount = 0;
    bool islock = false;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> lockimage;
    engine::Ref<engine::Image> starImage;
    std::vector<engine::Ref<engine::Image>> Stars;
    engine::Ref<engine::Image> bgImage;
    std::shared_ptr<engine::Sprite> nomalbgSprite;
    std::shared_ptr<engine::Sprite> choosedbgSprite;
    bool choosed = false;

    void SetLock();
    void SetUnLock();
    void SetChoosed();
    void SetUnChoosed();
    /// Stores the level as the current one and loads "ingame" through the loading scene.
    void OnClick();

    void Start() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<LevelIcon>& t);
};
