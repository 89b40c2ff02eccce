#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

class MiniMapKuai;
class MiniMapPoint;

/// The minimap panel: projects the world's x and z onto the map, one icon per registered marker,
/// with area tiles underneath. Always-shown icons stay inside the edges or inside a circle.
class MiniMap : public engine::Behaviour {
public:
    /// Registered markers, in registration order.
    std::vector<engine::Ref<MiniMapPoint>> points;
    /// Edges of the visible map: 0 top, 1 bottom, 2 left, 3 right (compared in world space).
    std::vector<engine::Ref<engine::RectTransform>> limits;
    /// The panel that holds every icon and tile.
    engine::Ref<engine::RectTransform> map;
    /// The minimap's centre: the circle's centre, turned with the player's heading.
    engine::Ref<engine::RectTransform> center;
    /// Map units per world unit, for markers.
    float scale = 1.0f;
    engine::Vector2 centeroffset;
    bool followPlayer = false;
    bool isAngleFollowPlayer = false;
    /// The minimap created last.
    static engine::Ref<MiniMap> single;
    bool useRange = false;
    float range = 1.0f;
    bool autoFreshRange = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// Registers a marker and makes its icon; null when already registered.
    engine::GameObject* AddPoint(MiniMapPoint* miniPoint);
    /// Adds a tile's image under everything else on the map.
    void AddMapKuai(MiniMapKuai* miniMapKuai);
    /// Unregisters every entry of the marker and removes its icon.
    void RemovePoint(MiniMapPoint* miniPoint);
    /// Places every registered icon.
    void FreashPoints();
    /// While autoFreshRange is on, recomputes the range every 2 s.
    engine::Routine Move();

    static void Reflect(engine::TypeBuilder<MiniMap>& t);

private:
    void FreshRange();
    // The world place of `icon`, through its parent's world matrix kept while nothing on the
    // parent's way up is placed again.
    engine::Vector3 IconPosition(engine::RectTransform* icon);
    // The edges' world places (top and bottom y, left and right x), kept the same way.
    bool ReadEdges();

    uint64_t parentHandle_ = 0, parentAt_ = 0;
    engine::Matrix4x4 parentMatrix_;
    uint64_t edgeHandles_[4] = {0, 0, 0, 0};
    uint64_t edgesAt_ = 0;
    float edges_[4] = {0, 0, 0, 0};
};
