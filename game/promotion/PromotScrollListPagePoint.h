/*
 * Declares the page-dot component: the settings for look and layout, the list of dots it fills,
 * and the refresh methods that bring the dots in line with the selector.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/promotion/PromotScrollListPageSelect.h"

namespace PromotSystem {

/// One dot per page of a page selector, the current one marked by sprite or colour, laid out in a
/// row aligned nine ways around the parent's origin.
class PromotScrollListPagePoint : public engine::Behaviour {
public:
    engine::Ref<PromotScrollListPageSelect> scrollPageSelect;
    bool alwayFreshPointState = false;
    // Marking by sprite and marking by colour are independent switches: one, both or neither may
    // be on.
    bool spriteChangeState = true;
    bool useNativeSize = true;
    std::shared_ptr<engine::Sprite> spriteOn;
    std::shared_ptr<engine::Sprite> spriteOff;
    bool colorChangeState = false;
    engine::Color colorOn = engine::Color::White();
    engine::Color colorOff = engine::Color::White();
    bool setPointPosiiton = true;
    bool alwaySetPointPosition = false;
    // Place of the first dot, worked out by FreshPositions; dot i sits i steps of pointOffset
    // further on.
    engine::Vector2 pointInitPosition;
    engine::Vector2 pointOffset{50, 0};
    engine::TextAnchor positionAlignment = engine::TextAnchor::MiddleCenter;
    engine::Ref<engine::Image> pointPrefab;
    engine::Ref<engine::RectTransform> pointParent;
    // Entry i is the dot of page i. An entry can become null while it is listed, so it must be
    // tested before use.
    std::vector<engine::Ref<engine::Image>> pointList;

    // The unforced refresh, which leaves dots that already look right untouched.
    void FreshPointIndex() { FreshPointIndex(false); }
    void FreshPointIndex(bool ignorePreState);
    void CheckPointCount(bool ignorePreState);
    void SetPointState(engine::Image* point, bool on, bool ignorePreState);
    void FreshPositions();

    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<PromotScrollListPagePoint>& t);
};

}  // namespace PromotSystem
