#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "game/core/NotificationCenter.h"
#include "game/levels/people/DancePeople.h"
#include "tests/game/levels/LevelFixture.h"

namespace people_tests {

/// Counts the ladder notifications it observes.
class LadderListener : public engine::Behaviour {
public:
    int downs = 0;
    int ups = 0;
    void PlayDown() { ++downs; }
    void PlayUp() { ++ups; }
    static void Reflect(engine::TypeBuilder<LadderListener>& t)
    {
        t.Method("PlayDown", &LadderListener::PlayDown).Method("PlayUp", &LadderListener::PlayUp);
    }
};

/// The game's content with helpers to place people, paths and a listening ladder.
class PeopleFixture : public level_tests::LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        Eng().Types().Register<LadderListener, engine::Behaviour>("LadderListener");
    }

    /// A bare person (no template) standing at `at`.
    DancePeople* Person(const engine::Vector3& at, const std::string& name = "Person")
    {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        return go->AddComponent<DancePeople>();
    }

    /// Marker objects at `points`, as a path.
    std::vector<engine::Ref<engine::Transform>> Path(const std::vector<engine::Vector3>& points)
    {
        std::vector<engine::Ref<engine::Transform>> path;
        for (const auto& p : points) {
            auto* go = engine::GameObject::Create("PathPoint");
            go->GetTransform()->SetPosition(p);
            path.push_back(go->GetTransform());
        }
        return path;
    }

    LadderListener* Ladder()
    {
        auto* l = engine::GameObject::Create("Ladder")->AddComponent<LadderListener>();
        NotificationCenter::DefaultCenter()->AddObserver(l, "PlayDown");
        NotificationCenter::DefaultCenter()->AddObserver(l, "PlayUp");
        return l;
    }

    /// Steps 0.02 s frames until `done` holds or `seconds` have passed; the seconds it took (-1: never).
    template <class F>
    double StepUntil(F done, double seconds)
    {
        for (int i = 0; i <= int(seconds * 50); ++i) {
            if (done()) return i * 0.02;
            Step(1, 0.02);
        }
        return -1;
    }
};

}  // namespace people_tests
