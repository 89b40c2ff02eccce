/*
 * Moves a marker and fills an image from the loading controller's value, read anew in each Update.
 * The two capture methods record the marker's present x as one end of its travel, so they are run
 * with the marker placed at that end.
 */
#include "game/core/LoadingPos.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Loading.h"

void LoadingPos::Reflect(engine::TypeBuilder<LoadingPos>& t)
{
    t.Field("loadvulae", &LoadingPos::loadvulae)
        .Field("MaxPos", &LoadingPos::MaxPos)
        .Field("MinPos", &LoadingPos::MinPos)
        .Field("schledule", &LoadingPos::schledule)
        .Field("rectpos", &LoadingPos::rectpos)
        .Method("GetCurrentPos", &LoadingPos::GetCurrentPos)
        .Method("GetCurrentPos2", &LoadingPos::GetCurrentPos2);
}

float LoadingPos::Value() const
{
    Loading* l = loadvulae.Get();
    // Without a controller the marker rests at MinPos.
    return l ? l->value : 0.0f;
}

void LoadingPos::Update()
{
    float v = Value();
    if (engine::RectTransform* rt = rectpos.Get()) {
        engine::Vector2 p = rt->GetAnchoredPosition();
        // From -200 to 200, a value of 0.25 gives -200 + 400 * 0.25 = -100; y is kept.
        rt->SetAnchoredPosition(engine::Vector2(MinPos + (MaxPos - MinPos) * v, p.y));
    }
    if (engine::Image* img = schledule.Get()) img->SetFillAmount(v);
}

void LoadingPos::GetCurrentPos()
{
    if (engine::RectTransform* rt = rectpos.Get()) MinPos = rt->GetAnchoredPosition().x;
}

void LoadingPos::GetCurrentPos2()
{
    if (engine::RectTransform* rt = rectpos.Get()) MaxPos = rt->GetAnchoredPosition().x;
}
