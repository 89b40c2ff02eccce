/*
 * Registers the record list and finds records by a linear scan in content order.
 */
#include "game/ui/widget/WidgetDatabase.h"

#include "engine/core/TypeBuilder.h"

void WidgetDatabase::Reflect(engine::TypeBuilder<WidgetDatabase>& t)
{
    t.Field("database", &WidgetDatabase::database);
}

const WidgetData* WidgetDatabase::Find(Druvex::Widget::WidgetName id) const
{
    // Iterates by reference, because the returned pointer must refer to the stored record.
    for (const WidgetData& record : database)
        if (record.Id == id) return &record;
    return nullptr;
}
