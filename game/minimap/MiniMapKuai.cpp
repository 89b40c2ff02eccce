/*
 * Gives the minimap one tile image for an area object, makes it at Start and removes it while the
 * object is disabled.
 */
#include "game/minimap/MiniMapKuai.h"

#include "engine/core/GameObject.h"
#include "game/minimap/MiniMap.h"

using namespace engine;

void MiniMapKuai::Start()
{
    if (MiniMap* m = MiniMap::single.Get()) m->AddMapKuai(this);
}

void MiniMapKuai::OnEnable()
{
    // Before Start has run, the tile is left to Start; this path serves later re-enabling. An
    // existing image blocks a second tile.
    if (!HasStarted() || inMiniMapUI) return;
    if (MiniMap* m = MiniMap::single.Get()) m->AddMapKuai(this);
}

void MiniMapKuai::OnDisable()
{
    if (!MiniMap::single) return;
    if (Image* image = inMiniMapUI.Get()) Destroy(image->GetGameObject());
    // Cleared at once, so the next OnEnable makes a new tile.
    inMiniMapUI = nullptr;
}

void MiniMapKuai::Reflect(TypeBuilder<MiniMapKuai>& t)
{
    t.Field("size", &MiniMapKuai::size)
        .Field("offset", &MiniMapKuai::offset)
        .Field("inMiniMapUI", &MiniMapKuai::inMiniMapUI)
        .Field("uiColor", &MiniMapKuai::uiColor)
        .Field("mapSprite", &MiniMapKuai::mapSprite);
}
