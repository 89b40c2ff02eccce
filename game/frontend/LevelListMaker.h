#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

/// Lays the level icons out in pages of tileX x tileY, with a background per page.
class LevelListMaker : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> copyLevel;
    engine::Ref<engine::GameObject> pagebg;
    int tileX = 5;
    int tileY = 2;
    float tileXDistance = 10.0f;
    float tileYDistance = 10.0f;
    float pageDistance = 1280.0f;
    int makeNumber = 30;
    engine::Vector2 positionOffset{0.0f, 0.0f};
    bool useYDir = false;
    bool autoMaker = false;
    bool freashPosition = false;
    std::vector<engine::Ref<engine::GameObject>> list;
    bool FreashPosition_ByHand = false;
    std::vector<engine::Vector3> LevelPosition;

    /// Makes `number` icons (at least one) and lays them out; the templates are destroyed after.
    std::vector<engine::Ref<engine::GameObject>> MakeList(int number);
    int GetPageCountPer() const { return tileX * tileY; }
    /// The 0-based page of a 1-based level.
    int GetLevelPage(int level) const;
    void FreashPosition();
    void FreashPosition_Hand();
    void SavePositions();

    void Awake() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<LevelListMaker>& t);
};
