/*
 * Builds one endless colour tween on the object's own light at Start, and only logs a warning if
 * there is none.
 */
#include "game/weather/LightChange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

using namespace engine;

void LightChange::Start()
{
    Light* light = GetComponent<Light>();
    if (!light) {
        Log::Warning("LightChange: " + GetGameObject()->Name() + " has no light.", this);
        return;
    }
    auto to = [light](Color c) {
        return Tween::To(
            light, [light] { return light->color; }, [light](Color v) { light->color = v; }, c, 0.5f);
    };
    Sequence s = Sequence::Create();
    s.Append(to(Color(1, 0, 0, 1))).Append(to(Color(0, 1, 0, 1))).Append(to(Color(0, 0, 1, 1)));
    s.SetTarget(light);
    // One pass takes 1.5 s, three legs of 0.5 s; the first leg starts from the light's own colour.
    s.SetLoops(-1, LoopType::Yoyo);
}
