/*
 * Drives the star display from the rules' time. Start copies the three limits from the level data
 * and shows goodtime3; Update then compares the time with each limit, moves the text on to the
 * next one and plays a tween. showStarFlag lets each of the three fire once.
 */
#include "game/levels/ShowUIStarsContr.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/core/GDELevelDataData.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/CarParkUICtrl.h"
#include "game/ui/UITween.h"

void ShowUIStarsContr::Reflect(engine::TypeBuilder<ShowUIStarsContr>& t)
{
    t.Field("carParkGameRule", &ShowUIStarsContr::carParkGameRule)
        .Field("totalTime", &ShowUIStarsContr::totalTime)
        .Field("_enable", &ShowUIStarsContr::_enable)
        .Field("StarText", &ShowUIStarsContr::StarText)
        .Field("goodtime1", &ShowUIStarsContr::goodtime1)
        .Field("goodtime2", &ShowUIStarsContr::goodtime2)
        .Field("goodtime3", &ShowUIStarsContr::goodtime3);
}

void ShowUIStarsContr::SetText(float t)
{
    if (StarText) StarText->SetText(CarParkUICtrl::MinutesSeconds(t));
}

void ShowUIStarsContr::Start()
{
    CarParkGameRule* rules = carParkGameRule.Get();
    if (!rules) return;
    auto L = rules->levelData();
    totalTime = L->Time();
    goodtime1 = L->g1st();
    goodtime2 = L->g2st();
    goodtime3 = L->g3st();
    SetText(goodtime3);
}

void ShowUIStarsContr::Update()
{
    CarParkGameRule* rules = carParkGameRule.Get();
    if (!_enable || !rules) return;
    const float t = rules->time;
    // With limits 60, 30 and 10, a time of 59 plays ShowStar3 and moves the text to 30; at 29 it
    // moves to 10. If one frame crosses several limits, the checks run from 3 down to 1, so the
    // lowest limit's text is set last and stays.
    if (t < goodtime3 && showStarFlag[2]) {
        SetText(goodtime2);
        UITween::ShowTween("ShowStar3");
        showStarFlag[2] = false;
    }
    if (t < goodtime2 && showStarFlag[1]) {
        SetText(goodtime1);
        UITween::ShowTween("ShowStar2");
        showStarFlag[1] = false;
    }
    // No text is set here, as goodtime1 is the last limit.
    if (t < goodtime1 && showStarFlag[0]) {
        UITween::ShowTween("ShowStar1");
        showStarFlag[0] = false;
    }
}
