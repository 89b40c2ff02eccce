/*
 * Shows one entry of Snows at a time by switching all of them off and then one on. The public
 * switches differ only in the index they pass to Only.
 */
#include "game/weather/SnowChange.h"

using namespace engine;

void SnowChange::Awake()
{
    // Reset at creation, so a level builder that picks a snow before this object's first frame keeps it.
    ChangeToNoSnow();
}

void SnowChange::ChangeToNoSnow()
{
    for (const Ref<GameObject>& snow : Snows)
        if (snow) snow->SetActive(false);
}

void SnowChange::Only(size_t index)
{
    ChangeToNoSnow();
    // An index past the end or an empty entry leaves all effects off, so a short list is allowed.
    if (index < Snows.size() && Snows[index]) Snows[index]->SetActive(true);
}

void SnowChange::ChangeToBlizzardSnow()
{
    Only(0);
}
void SnowChange::ChangeToFastSnow()
{
    Only(1);
}
void SnowChange::ChangeToFluffySnow()
{
    Only(2);
}

void SnowChange::Reflect(TypeBuilder<SnowChange>& t)
{
    t.Field("Snows", &SnowChange::Snows)
        .Method("ChangeToNoSnow", &SnowChange::ChangeToNoSnow)
        .Method("ChangeToBlizzardSnow", &SnowChange::ChangeToBlizzardSnow)
        .Method("ChangeToFastSnow", &SnowChange::ChangeToFastSnow)
        .Method("ChangeToFluffySnow", &SnowChange::ChangeToFluffySnow);
}
