#pragma once
#include <cstdint>
#include <string>

namespace Druvex::Widget {

/// The ids of the screens and panels on the widget stack, as the widget database records carry them.
enum class WidgetName : int32_t {
    TopBar = 0,
    ShopPanle = 1,
    SettingPanel = 2,
    DailyPanel = 3,
    LevelSelectPanel = 4,
    None = 9,  ///< no widget: the default id of push requests and of composite tabs
    ModesSelectPanel = 10,
};

/// The id's name ("ShopPanle"), or its number for a value without a name.
std::string ToString(WidgetName id);

}  // namespace Druvex::Widget
