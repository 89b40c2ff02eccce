#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/BlackScreen.h"
#include "game/core/FadeEffect.h"
#include "game/core/Loading.h"
#include "game/promotion/PromotMoreGamesList.h"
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
        // The more-games list stands for one whose time-out has run out: asked to show, it fails at once.
        if (PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Instance())
            list->defaultMaxTimeout = 0.0f;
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

    /// Lines of the log that start with `prefix`.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const auto& e : log.Entries())
            if (e.message.rfind(prefix, 0) == 0) lines.push_back(e.message);
        return lines;
    }
    /// How often start-up set up the more-games list and asked it to show.
    int ListInits() const
    {
        return static_cast<int>(LinesStartingWith("PromotMoreGamesList.InitWithCheckTimeout").size());
    }
    int ListShows() const { return static_cast<int>(LinesStartingWith("PromotMoreGamesList.ShowAndCheck").size()); }
    /// The calls of the interstitial chain, read back from its log lines.
    std::vector<InterstitialCall> Interstitials() const
    {
        std::vector<InterstitialCall> calls;
        for (const std::string& line : LinesStartingWith("ShowInterstitialAdByCheckAllAdTypes : ")) {
            InterstitialCall call;
            call.ignoreMoreGameList = line.find("ignoreMoreGameList True") != std::string::npos;
            const size_t open = line.find("menu \"") + 6;
            call.menu = line.substr(open, line.find('"', open) - open);
            call.allowReward = line.find("allowUseRewardAdForInterstitial True") != std::string::npos;
            calls.push_back(call);
        }
        return calls;
    }
    /// The stored count of an analytics counter (its key is the counter's phrase).
    int Counted(const std::string& counterName) const
    {
        engine::SettingsStore* store = engine::SettingsStore::Current();
        return store ? store->GetInt(counterName, 0) : 0;
    }
};

}  // namespace scene_flow_test
