/*
 * Hands the engine a new TweenSystem, then gives its type registry a name-to-number table for each
 * tween enumeration, the eases built in a loop and the others listed by hand.
 */
#include "engine/tween/TweenRoom.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

void InstallTween(Engine& engine)
{
    engine.AddSystem(std::make_unique<TweenSystem>(engine));

    std::vector<std::pair<std::string, int64_t>> eases;
    // Each index is cast straight to an Ease, so the enumerators must run from 0 without gaps
    // below Easing::Count.
    for (int i = 0; i < Easing::Count; ++i) eases.emplace_back(std::string(Easing::Name(Ease(i))), i);
    engine.Types().RegisterEnum<Ease>("Ease", std::move(eases));
    // Unlike the eases, this table and the two below do not follow their enum: a new enumerator
    // needs its own entry here.
    engine.Types().RegisterEnum<LoopType>("LoopType", {{"Restart", int64_t(LoopType::Restart)},
                                                       {"Yoyo", int64_t(LoopType::Yoyo)},
                                                       {"Incremental", int64_t(LoopType::Incremental)}});
    engine.Types().RegisterEnum<UpdateType>(
        "UpdateType", {{"Normal", int64_t(UpdateType::Normal)}, {"Late", int64_t(UpdateType::Late)}});
    engine.Types().RegisterEnum<RotateMode>("RotateMode", {{"Shortest", int64_t(RotateMode::Shortest)},
                                                           {"Beyond360", int64_t(RotateMode::Beyond360)},
                                                           {"AddLocal", int64_t(RotateMode::AddLocal)}});
}

}  // namespace engine
