/*
 * Hides the effects by scaling them to zero, then runs a chain of timed calls in which ChooseShow
 * pops a random effect and schedules itself again. The running_ list pairs each popped target with
 * its tween, so an effect picked again in mid-pop is left to finish.
 */
#include "game/cameras/CameraFlashEffect.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTween.h"

using namespace engine;

void CameraFlashEffect::Start()
{
    for (const Ref<Transform>& e : effects)
        if (e) e->SetLocalScale(Vector3::Zero());
    Invoke("ChooseShow", Random::Global().Range(min, max));
}

void CameraFlashEffect::ChooseShow()
{
    if (!effects.empty()) ShowEffect(effects[size_t(Random::Global().Range(0, int(effects.size())))].Get());
    // Scheduled even when the list is empty or the pick was skipped, since the chain would end
    // without it.
    Invoke("ChooseShow", Random::Global().Range(min, max));
}

void CameraFlashEffect::ShowEffect(Transform* target)
{
    if (!target) return;
    // Ended tweens go first; a stale entry would otherwise keep its target from popping again.
    std::erase_if(running_, [](const auto& r) { return r.first.IsEmpty() || !r.second.IsActive(); });
    for (const auto& r : running_)
        if (r.first.Get() == target) return;
    target->SetLocalScale(Vector3::Zero());
    if (Camera* cam = Camera::Main()) target->LookAt(cam->GetTransform());
    // The two yoyo loops take the scale from 0 to 9 and back to 0, which leaves the effect hidden
    // again.
    Tween tween = TransformTween::Scale(target, 9.0f, 0.1f).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo);
    running_.emplace_back(target, tween);
}

void CameraFlashEffect::Reflect(TypeBuilder<CameraFlashEffect>& t)
{
    t.Field("effects", &CameraFlashEffect::effects)
        .Field("min", &CameraFlashEffect::min)
        .Field("max", &CameraFlashEffect::max)
        .Method("ChooseShow", &CameraFlashEffect::ChooseShow);
}
