/*
 * Holds the registered animators and advances the active, enabled ones each frame by the clock
 * they chose. Removal only empties an entry; the empties are erased once the frame's walk is over.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem* AnimatorSystem::Current()
{
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::OnUpdate()
{
    // Index loop: events and IK receivers may enable or disable animators while we walk.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].Get();
        if (!a || !a->IsActiveAndEnabled()) continue;
        a->Advance(a->GetUpdateMode() == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime()
                                                                          : Time::DeltaTime());
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

void AnimatorSystem::Add(Animator* animator)
{
    for (auto& r : animators_)
        if (r.Get() == animator) return;
    // The walk rereads the size, so an animator added during it is still reached in the same
    // frame.
    animators_.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator* animator)
{
    // Erasing here would shift later entries under OnUpdate's index and skip one.
    for (auto& r : animators_)
        if (r.Get() == animator) r.Reset();
}

}  // namespace engine
