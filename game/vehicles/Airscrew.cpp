/*
 * Spins a rotor from the helicopter's power value and chooses which of two rotor objects is shown.
 * The helicopter is looked up once, on the root object at start; without one, updates do nothing.
 */
#include "game/vehicles/Airscrew.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "game/vehicles/Helicopter.h"

void Airscrew::Reflect(engine::TypeBuilder<Airscrew>& t)
{
    t.Field("maxSpeed", &Airscrew::maxSpeed)
        .Field("changeSpeed", &Airscrew::changeSpeed)
        .Field("nowSpeed", &Airscrew::nowSpeed)
        .Field("wingObj", &Airscrew::wingObj)
        .Field("wingShadow", &Airscrew::wingShadow);
}

void Airscrew::Start()
{
    if (engine::Transform* root = GetTransform()->GetRoot()) heli_ = root->GetGameObject()->GetComponent<Helicopter>();
}

void Airscrew::Update()
{
    Helicopter* heli = heli_.Get();
    if (!heli) return;
    // Full speed comes before full power: 0.95 * 1.1 clamps to 1, while 0.5 gives 0.55 * 1000 =
    // 550 with the default maximum.
    nowSpeed = engine::Mathf::Clamp01(heli->powerValue * 1.1f) * maxSpeed;
    GetTransform()->Rotate(engine::Vector3(0.0f, 0.0f, nowSpeed * engine::Time::DeltaTime()), engine::Space::Self);
    if (GetTransform()->GetRoot()->GetGameObject()->Name() == "car1") return;
    const bool fast = nowSpeed > changeSpeed;
    // At exactly changeSpeed the blades still show.
    if (engine::GameObject* blades = wingObj.Get(); blades && blades->ActiveSelf() == fast) blades->SetActive(!fast);
    if (engine::GameObject* disc = wingShadow.Get(); disc && disc->ActiveSelf() != fast) disc->SetActive(fast);
}
