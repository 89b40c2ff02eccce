/*
 * Each marker registers itself with the current MiniMap when enabled and withdraws when disabled,
 * and every hook does nothing while there is no map.
 */
#include "game/minimap/MiniMapPoint.h"

#include "game/minimap/MiniMap.h"

using namespace engine;

void MiniMapPoint::OnEnable()
{
    if (MiniMap* m = MiniMap::single.Get()) m->AddPoint(this);
}

void MiniMapPoint::Start()
{
    // A map that appeared after OnEnable ran is reached here; otherwise AddPoint gets the same
    // marker a second time.
    if (MiniMap* m = MiniMap::single.Get()) m->AddPoint(this);
}

void MiniMapPoint::OnDisable()
{
    if (MiniMap* m = MiniMap::single.Get()) m->RemovePoint(this);
}

void MiniMapPoint::Reflect(TypeBuilder<MiniMapPoint>& t)
{
    t.Field("type", &MiniMapPoint::type)
        .Field("pointSptite", &MiniMapPoint::pointSptite)
        .Field("inMiniMapUI", &MiniMapPoint::inMiniMapUI)
        .Field("uiColor", &MiniMapPoint::uiColor)
        .Field("alwaysShow", &MiniMapPoint::alwaysShow)
        .Field("flashPoint", &MiniMapPoint::flashPoint)
        .Field("width", &MiniMapPoint::width)
        .Field("height", &MiniMapPoint::height)
        .Field("pointtype", &MiniMapPoint::pointtype);
}
