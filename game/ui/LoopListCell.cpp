/*
 * Registers the cell's data index and its redraw method by name with the type builder.
 */
#include "game/ui/LoopListCell.h"

#include "engine/core/TypeBuilder.h"
#include "game/ui/LoopListView.h"

void LoopListCell::Reflect(engine::TypeBuilder<LoopListCell>& t)
{
    t.Field("dataIndex", &LoopListCell::dataIndex).Method("RefreshCellView", &LoopListCell::RefreshCellView);
}
