#pragma once
#include "engine/core/TypeBuilder.h"
#include "game/ui/widget/Widget.h"

/// The daily-bonus panel widget; the rules live in its DailyBonusControl.
class DailyPanelW : public Druvex::Widget::Widget {
public:
    static void Reflect(engine::TypeBuilder<DailyPanelW>& t);
};
