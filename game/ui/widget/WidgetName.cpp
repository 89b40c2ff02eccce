/*
 * Turns widget ids into readable text for logs and request descriptions.
 */
#include "game/ui/widget/WidgetName.h"

namespace Druvex::Widget {

std::string ToString(WidgetName id)
{
    switch (id) {
        case WidgetName::TopBar:
            return "TopBar";
        case WidgetName::ShopPanle:
            return "ShopPanle";
        case WidgetName::SettingPanel:
            return "SettingPanel";
        case WidgetName::DailyPanel:
            return "DailyPanel";
        case WidgetName::LevelSelectPanel:
            return "LevelSelectPanel";
        case WidgetName::None:
            return "None";
        case WidgetName::ModesSelectPanel:
            return "ModesSelectPanel";
    }
    // Reached by values without an enumerator: 5 gives "5". The enum's fixed int32_t base makes
    // such values valid to hold and convert.
    return std::to_string(static_cast<int32_t>(id));
}

}  // namespace Druvex::Widget
