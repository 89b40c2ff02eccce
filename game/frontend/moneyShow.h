#pragma once
#include <cstdint>

#include "engine/core/TypeBuilder.h"
#include "game/ui/NumberShowWithAnim.h"

/// The counting balance label: feeds the balance to its base every 0.5 s (real time while frozen).
class moneyShow : public NumberShowWithAnim {
public:
    enum class moneyType : int32_t { money = 0 };
    moneyType _moneyType = moneyType::money;

    void OnEnable() override;
    void OnDisable() override;
    engine::Routine DoUpdate() override;

    static void Reflect(engine::TypeBuilder<moneyShow>& t);
};
