#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "game/ui/widget/WidgetData.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The widget database: a content asset (resource path "WidgetDatabase") listing one record per
/// widget id. Lookups take the first record of an id.
class WidgetDatabase : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<WidgetDatabase>& t);

    /// The records, in content order.
    const std::vector<WidgetData>& GetDatabase() const { return database; }
    /// The first record with `id`, or null. The record lives as long as this asset.
    const WidgetData* Find(Druvex::Widget::WidgetName id) const;

private:
    std::vector<WidgetData> database;
};
