/*
 * Samples a road spline at value on each update, adds an offset square to the curve and moves ff
 * there.
 */
#include "game/tools/bigTest.h"

#include <cmath>

#include "engine/anim/Spline.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"

void bigTest::Reflect(engine::TypeBuilder<bigTest>& t)
{
    t.Field("road", &bigTest::road)
        .Field("ff", &bigTest::ff)
        .Field("point", &bigTest::point)
        .Field("value", &bigTest::value)
        .Field("p", &bigTest::p)
        .Field("a", &bigTest::a);
}

// The projection needs a unit tangent. For a level one, distance 2 gives (0, 2, 0) at angle 0 and
// (0, -2, 0) at angle 180.
engine::Vector3 bigTest::Extrusion(const engine::Vector3& tangent, float distance, float angle)
{
    // Up, made square to the tangent; a vertical tangent takes the world's forward instead.
    engine::Vector3 up = engine::Vector3::Up() - tangent * engine::Vector3::Dot(engine::Vector3::Up(), tangent);
    if (up.Magnitude() < 1e-5f) up = engine::Vector3::Forward();
    return engine::Quaternion::AngleAxis(angle, tangent) * (up.Normalized() * distance);
}

void bigTest::Update()
{
    engine::Spline* spline = road.Get();
    if (!spline) return;
    const engine::Vector3 tangent = spline->GetTangent(value);
    // The point is refreshed even when ff is unset.
    point = spline->GetPosition(value) + Extrusion(tangent, p, a);
    if (engine::Transform* t = ff.Get()) {
        t->SetPosition(point);
        // A zero tangent gives no direction to face, so the old rotation stays.
        if (tangent.Magnitude() > 1e-5f) t->SetRotation(engine::Quaternion::LookRotation(tangent));
    }
}
