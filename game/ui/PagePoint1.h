#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class PageSelect;

/// One dot per page of a PageSelect, the current page's dot marked. The dots are built 0.1 s after the
/// start (game time), once the selector's page count is settled; a later change of the count does not
/// change them. A current page outside the dots marks the nearest dot.
class PagePoint1 : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<PagePoint1>& t);

    /// Destroys the dots built before and builds "point0" ... one per page of the selector, under this
    /// object, then lays them out.
    void Creat();
    /// Dot i's anchored position = (xDistance x i, yDistance x i) + positionOffset.
    void FreashPosition();
    /// Every dot shows noChoosePoint, the current page's dot choosePoint, each at its natural size.
    void FreashPoint();

    /// Empties the list and arranges "Creat" after 0.1 s.
    void Start() override;
    /// FreashPosition when freashPositionInRuntime, then FreashPoint.
    void Update() override;

    // Fields, in declaration order.
    std::shared_ptr<engine::Sprite> choosePoint;
    std::shared_ptr<engine::Sprite> noChoosePoint;
    std::vector<engine::Ref<engine::Image>> points;
    float xDistance = 10.0f;
    float yDistance = 0.0f;
    engine::Vector2 positionOffset;
    engine::Ref<PageSelect> selector;
    bool freashPositionInRuntime = false;
};
