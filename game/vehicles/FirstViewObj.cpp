/*
 * Toggles two models in opposite directions, so entering the first-person view and leaving it are
 * mirror images.
 */
#include "game/vehicles/FirstViewObj.h"

using namespace engine;

void FirstViewObj::ChangeToFirstView()
{
    // Either reference may be unset; the other model is still switched.
    if (insideObj) insideObj->SetActive(true);
    if (outSideObj) outSideObj->SetActive(false);
}

void FirstViewObj::ChangeBack()
{
    if (insideObj) insideObj->SetActive(false);
    if (outSideObj) outSideObj->SetActive(true);
}

void FirstViewObj::Reflect(TypeBuilder<FirstViewObj>& t)
{
    t.Field("insideObj", &FirstViewObj::insideObj)
        .Field("outSideObj", &FirstViewObj::outSideObj)
        .Method("ChangeToFirstView", &FirstViewObj::ChangeToFirstView)
        .Method("ChangeBack", &FirstViewObj::ChangeBack);
}
