#pragma once
#include <string>

#include "game/ui/widget/WidgetName.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// One record of the widget database: which template a widget id is made from, and the flags its
/// instances get.
struct WidgetData {
    static void Reflect(engine::TypeBuilder<WidgetData>& t);

    Druvex::Widget::WidgetName Id = Druvex::Widget::WidgetName::TopBar;
    /// Resource path of the widget's template.
    std::string perfabPath;
    /// Copied to the instance's m_isPool.
    bool PoolOnLoad = false;
    /// Copied to the instance's m_isDialog; also read by Push for the widget being pushed.
    bool dialogWidget = false;
};
