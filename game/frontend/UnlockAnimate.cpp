#include "game/frontend/UnlockAnimate.h"

#include "engine/core/Log.h"
#include "engine/tween/TransformTween.h"

void UnlockAnimate::Start()
{
    if (list.size() != 3) engine::Log::Warning("UnlockAnimate: " + std::to_string(list.size()) + " items, not 3", this);
    engine::Vector3* scales[] = {&s1, &s2, &s3};
    for (size_t i = 0; i < 3; ++i)
        if (engine::Transform* item = i < list.size() ? list[i].Get() : nullptr) *scales[i] = item->GetLocalScale();
}

void UnlockAnimate::shake()
{
    Invoke("Play1", 0.0f);
    Invoke("Play2", 0.1f);
    Invoke("Play3", 0.2f);
}

void UnlockAnimate::Play1()
{
    Pop(0, s1);
}

void UnlockAnimate::Play2()
{
    Pop(1, s2);
}

void UnlockAnimate::Play3()
{
    Pop(2, s3);
}

void UnlockAnimate::Pop(size_t index, const engine::Vector3& scale)
{
    engine::Transform* item = index < list.size() ? list[index].Get() : nullptr;
    if (!item) return;
    item->SetLocalScale(scale * 0.5f);
    engine::TransformTween::Scale(item, scale, 0.5f).SetEase(engine::Ease::OutElastic);
}

void UnlockAnimate::Reflect(engine::TypeBuilder<UnlockAnimate>& t)
{
    t.Field("list", &UnlockAnimate::list)
        .Field("s1", &UnlockAnimate::s1)
        .Field("s2", &UnlockAnimate::s2)
        .Field("s3", &UnlockAnimate::s3)
        .Method("shake", &UnlockAnimate::shake)
        .Method("Play1", &UnlockAnimate::Play1)
        .Method("Play2", &UnlockAnimate::Play2)
        .Method("Play3", &UnlockAnimate::Play3);
}
