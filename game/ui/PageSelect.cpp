/*
 * Registers the two page fields by name; stepping is left to others.
 */
#include "game/ui/PageSelect.h"

#include "engine/core/TypeBuilder.h"

void PageSelect::Reflect(engine::TypeBuilder<PageSelect>& t)
{
    t.Field("nowPage", &PageSelect::nowPage).Field("maxPage", &PageSelect::maxPage);
}
