#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The standing spots of one task area: free and taken spots for getting in and for getting off.
/// The spots are hidden marker objects; a spot taken is never given back.
class PeoplePositions : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<PeoplePositions>& t);

    void Start() override;

    /// Takes a free get-in spot, each equally likely; null when none is free.
    /// Spots whose marker is gone are dropped first.
    engine::Transform* RandomGetInPosition();
    /// As RandomGetInPosition for the get-off spots.
    engine::Transform* RandomGetOffPosition();
    /// Hides every free spot marker.
    void HideFreeSpots();
    /// Free get-in spots that are still there.
    int FreeGetInCount() const;

    std::vector<engine::Ref<engine::Transform>> emptyGetInPosition;
    std::vector<engine::Ref<engine::Transform>> usedGetInPositionList;
    std::vector<engine::Ref<engine::Transform>> emptyGetOffPosition;
    std::vector<engine::Ref<engine::Transform>> usedGetOffPositionList;

    /// Draws an index below `count` the game's way (0 to 100 × count − 1, modulo count); 0 when
    /// `count` is 0 or less.
    static int DrawIndex(int count);

private:
    static engine::Transform* Take(std::vector<engine::Ref<engine::Transform>>& free,
                                   std::vector<engine::Ref<engine::Transform>>& used);
};
