#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "game/core/BlackScreen.h"
#include "game/core/FadeEffect.h"
#include "game/core/Loading.h"
#include "game/core/SceneFlowServices.h"
#include "tests/support/EngineFixture.h"

namespace scene_flow_test {

/// Counts the named messages a fade sends it.
class FadeReceiver : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<FadeReceiver>& t) { t.Method("FadeChange", &FadeReceiver::FadeChange); }
    void FadeChange() { ++calls; }
    int calls = 0;
};

struct InterstitialCall {
    bool ignoreMoreGameList;
    std::string menu;
    bool allowReward;
};

/// Boots on the game's own content and records every call that start-up makes to the services.
class SceneFlowTest : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }

    void SetUp() override
    {
        EngineTest::SetUp();
        Eng().Types().Register<FadeReceiver, engine::Behaviour>("FadeReceiver");
        Loading::loadName.clear();
        FadeEffect::single = nullptr;
        BlackScreen::blackanim = nullptr;
        SceneFlowServices::Handlers h;
        h.initMoreGamesList = [this] { ++listInits; };
        h.showMoreGamesListAfterTimeout = [this](SceneFlowServices::Action ok, SceneFlowServices::Action fail) {
            ++listShows;
            listSuccess = std::move(ok);
            listFail = std::move(fail);
        };
        h.createAdsFacade = [] {};
        h.showInterstitial = [this](bool ignore, const std::string& menu, bool reward) {
            interstitials.push_back({ignore, menu, reward});
        };
        h.logEventCount = [this](const std::string& name) {
            events.push_back(name);
            eventTimes.push_back(engine::Time::GetTime());
        };
        SceneFlowServices::SetHandlers(std::move(h));
    }

    void TearDown() override
    {
        SceneFlowServices::SetHandlers({});
        EngineTest::TearDown();
    }

    engine::SceneManager& Scenes() { return Rt().Scenes(); }
    std::string Active() { return Scenes().GetActiveScene().name; }
    /// Steps until `pred` holds or `seconds` have run; true when it held.
    bool StepUntil(const std::function<bool()>& pred, double seconds, double dt = 1.0 / 60.0)
    {
        for (double t = 0; t < seconds; t += dt) {
            if (pred()) return true;
            Step(1, dt);
        }
        return pred();
    }
    /// Loads `scene` and steps until it is active.
    void Open(const std::string& scene)
    {
        ASSERT_TRUE(Scenes().LoadScene(scene));
        Step(1);
        ASSERT_EQ(Active(), scene);
    }

    int listInits = 0;
    int listShows = 0;
    SceneFlowServices::Action listSuccess, listFail;
    std::vector<InterstitialCall> interstitials;
    std::vector<std::string> events;
    std::vector<float> eventTimes;
};

}  // namespace scene_flow_test
