/*
 * Registers the fields of a widget record with the type builder, each under its member name.
 */
#include "game/ui/widget/WidgetData.h"

#include "engine/core/TypeBuilder.h"

void WidgetData::Reflect(engine::TypeBuilder<WidgetData>& t)
{
    t.Field("Id", &WidgetData::Id)
        .Field("perfabPath", &WidgetData::perfabPath)
        .Field("PoolOnLoad", &WidgetData::PoolOnLoad)
        .Field("dialogWidget", &WidgetData::dialogWidget);
}
