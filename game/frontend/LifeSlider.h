#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// The bar of life cells: moves one cell per frame towards the stored count, and shows the time
/// to the next life.
class LifeSlider : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> cells;
    engine::Ref<engine::Text> timeText;
    int oldLifeNumber = 0;

    void FreshTime();
    void SetPesent(int count);
    /// 1: enables the first disabled cell; -1: disables the last of the leading enabled cells.
    void AddLife(int step);
    /// Opens a lives panel from the template "PPAddCanvas".
    void OnBuy();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<LifeSlider>& t);
};
