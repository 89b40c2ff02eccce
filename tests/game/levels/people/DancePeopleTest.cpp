#include <cmath>
#include <vector>

#include "game/core/FadeEffect.h"
#include "game/core/TimeManager.h"
#include "tests/game/levels/people/PeopleFixture.h"

namespace people_tests {
namespace {

using engine::Vector3;

class DancePeopleTest : public PeopleFixture {};

TEST_F(DancePeopleTest, PathsEndInAClimbAndAFadeOfTheirOwn)
{
    const float none = NAN;
    struct Case {
        const char* name;
        Vector3 start;
        std::vector<Vector3> points;
        float fadeHeight;  // the climber's height when its fade begins (none: not checked)
        double within;     // seconds by which the person is gone
    } cases[] = {
        // Walks to the first point, then faces first->second, jumps to the second and climbs there.
        {"two points", {0, 0, 0}, {{0, 0, 3}, {2, 1, 3}}, 0.0f, 8},
        // The climb ends by distance: within 3 units of a point 5 above the foot.
        {"high end", {0, 0, 0}, {{0, 0, 1.5f}, {0, 5, 1.5f}}, 2.0f, 6},
        // A climber above the end point only moves away from it: it ends at once.
        {"end below", {0, 3, 0}, {{0, 3, 1.5f}, {0, -3, 1.5f}}, 3.0f, 4},
        {"one point", {0, 0, 0}, {{0, 1, 0}}, 0.0f, 2},
        {"no path", {0, 0, 0}, {}, none, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(StepUntil([] { return !FadeEffect::IsFading(); }, 3), 0);
        DancePeople* p = Person(c.start);
        engine::Ref<DancePeople> ref(p);
        auto path = Path(c.points);
        p->WalkToTarget(path);
        float heightAtFade = none;
        bool jumped = false;
        double gone = StepUntil(
            [&] {
                DancePeople* live = ref.Get();
                if (live && live->IsClimbing() && c.points.size() == 2 && !jumped) {
                    jumped = true;
                    const Vector3 at = live->GetTransform()->GetPosition();
                    EXPECT_NEAR(at.x, c.points[1].x, 1e-3f);
                    EXPECT_NEAR(at.z, c.points[1].z, 1e-3f);
                    Vector3 dir = c.points[1] - c.points[0];
                    dir.y = 0;
                    if (dir.SqrMagnitude() > 0) {
                        const Vector3 f = live->GetTransform()->Forward();
                        EXPECT_NEAR(Vector3::Dot(f, dir.Normalized()), 1.0f, 1e-3f);
                    }
                }
                if (std::isnan(heightAtFade) && FadeEffect::IsFading() && live)
                    heightAtFade = live->GetTransform()->GetPosition().y;
                return !live || !live->GetGameObject()->ActiveSelf();
            },
            c.within);
        EXPECT_GE(gone, 0) << "the person never got in";
        if (!std::isnan(c.fadeHeight)) {
            EXPECT_NEAR(heightAtFade, c.fadeHeight, 0.06f);
        }
        EXPECT_FALSE(p->walkToTarget);
    }
    EXPECT_EQ(Lines("has no path to walk"), 1);
}

TEST_F(DancePeopleTest, ASecondClimberKeepsRisingUntilTheFadeIsFree)
{
    DancePeople* first = Person({0, 0, 0}, "First");
    DancePeople* second = Person({3, 0, 0}, "Second");
    first->WalkToTarget(Path({{0, 0, 0.5f}, {0, 10, 0.5f}}));
    second->WalkToTarget(Path({{3, 0, 0.5f}, {3, 10, 0.5f}}));
    // Both come within reach together; the first to ask takes the fade.
    ASSERT_GE(StepUntil([&] { return !first->GetGameObject()->ActiveSelf(); }, 12), 0);
    ASSERT_TRUE(second->GetGameObject()->ActiveSelf());
    const float y = second->GetTransform()->GetPosition().y;
    Step(10, 0.02);
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf()) << "the first fade still runs";
    EXPECT_GT(second->GetTransform()->GetPosition().y, y + 0.15f);
    EXPECT_GE(StepUntil([&] { return !second->GetGameObject()->ActiveSelf(); }, 3), 0);
}

TEST_F(DancePeopleTest, NothingMovesAtTimeScaleZero)
{
    DancePeople* p = Person({0, 0, 0});
    p->WalkToTarget(Path({{0, 0, 3}, {0, 1, 3}}));
    Step(5, 0.02);
    const Vector3 at = p->GetTransform()->GetPosition();
    TimeManager::Set_scale(0);
    Step(100, 0.02);
    EXPECT_EQ(p->GetTransform()->GetPosition(), at);
    TimeManager::Set_scale(1);
    Step(5, 0.02);
    EXPECT_GT(p->GetTransform()->GetPosition().z, at.z);
}

}  // namespace
}  // namespace people_tests
