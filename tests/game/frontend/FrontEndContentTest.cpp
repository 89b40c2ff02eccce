// What the shipped menu and garage content holds for the front end: named tweens, sound groups and
// the panel templates, each loading without an error line.
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/core/EasySetting.h"
#include "game/ui/UITween.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class FrontEndContentTest : public frontend_test::FrontendTest {
protected:
    // Matches on the tweenName field, not on the name of the object that carries it. The cast
    // drops a null or any component that is not a UITween, and one match is enough, so a name used
    // twice still passes.
    static bool HasTween(const std::string& name)
    {
        for (engine::Component* c : engine::FindObjectsOfTypeName("UITween", true))
            if (auto* tween = dynamic_cast<UITween*>(c); tween && tween->tweenName == name) return true;
        return false;
    }
    // Error lines, less the analytics' own line for events it holds back in the first seconds.
    int Errors() const
    {
        int n = 0;
        // The phrase is matched letter for letter against the log text, odd spelling included. If
        // the spelling is changed here alone, the analytics' line counts as an error again.
        for (const auto& e : log.Entries())
            if (e.level == engine::LogLevel::Error && e.message.find("bacause too early") == std::string::npos) ++n;
        return n;
    }
};

TEST_F(FrontEndContentTest, MenuAndGarageCarryTheirNamedTweensAndSoundGroups)
{
    struct Case {
        const char* scene;
        std::vector<std::string> tweens;
    } cases[] = {
        {"Cover", {"Cover", "Setting", "FreeModePanel", "Help", "SettingButton"}},
        {"Garage", {"TaskPanel", "LevelSceneFreeModeTip", "SettingButton", "CoinAdder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // A fatal check: if the first scene fails to load, the test ends and the second is not
        // tried. The tween checks below are not fatal, so one run lists all names that are absent.
        ASSERT_TRUE(Rt().Scenes().LoadScene(c.scene));
        Step(2);
        for (const std::string& tween : c.tweens) EXPECT_TRUE(HasTween(tween)) << tween;
        for (const char* group : {"Menu_Click01", "GetReward"}) EXPECT_TRUE(engine::AudioManager::HasSoundGroup(group));
    }
}

TEST_F(FrontEndContentTest, TheMenusButtonsOpenAndCloseTheirPanels)
{
    ASSERT_TRUE(Rt().Scenes().LoadScene("Cover"));
    Step(2);
    auto* runner = Eng().GetSystem<engine::InputScriptRunner>();
    // Each tap gets 30 frames of 0.02 s, 0.6 s in all, for the press and for the panel's movement
    // to finish before its state is read.
    auto tap = [&](const char* path) {
        runner->Run(engine::InputScript().Tap(path));
        Step(30, 0.02);
    };
    // The settings panel stays in the scene when shut, so it is judged by its x scale: 1 is open,
    // 0 is closed. The path has to exist, because the result of Find is used without a null check.
    auto scale = [](const char* path) { return engine::GameObject::Find(path)->GetTransform()->GetLocalScale().x; };
    tap("Canvas/Setting");
    EXPECT_EQ(scale("Canvas/SettingPanel"), 1.0f);
    auto* easy = engine::GameObject::Find("Canvas/SettingPanel")->GetComponent<EasySetting>();
    // The starting value is remembered rather than assumed, so the check holds whichever way the
    // setting begins.
    const bool sound = easy->sound;
    tap("Canvas/SettingPanel/Sound");
    EXPECT_NE(easy->sound, sound);
    // The second tap flips the setting back before the panel is closed.
    tap("Canvas/SettingPanel/Sound");
    tap("Canvas/SettingPanel/Close");
    EXPECT_EQ(scale("Canvas/SettingPanel"), 0.0f);

    tap("Canvas/FreeRide");  // locked on a fresh install: only the unlock window
    EXPECT_EQ(Rt().Scenes().GetActiveScene().name, "Cover");
    // This panel is judged by presence, not by scale: Find must return it after the tap and null
    // once it has been closed.
    ASSERT_NE(engine::GameObject::Find("Canvas/FreeModePanel"), nullptr);
    tap("Canvas/FreeModePanel/Close");
    EXPECT_EQ(engine::GameObject::Find("Canvas/FreeModePanel"), nullptr);
    EXPECT_EQ(runner->FailedSteps(), 0);
}

TEST_F(FrontEndContentTest, PanelTemplatesLoadCleanly)
{
    const char* templates[] = {"OilAddCanvas",     "PPAddCanvas",         "Widget/DailyPanel",
                               "Widget/ShopPanle", "Widget/SettingPanel", "Widget/ModesSelectPanel",
                               "FreeModeEnterTip"};
    for (const char* path : templates) {
        SCOPED_TRACE(path);
        // Counted anew for each template, so errors logged by an earlier one are not held against
        // this one.
        const int before = Errors();
        engine::GameObject* root = engine::Resources::Instantiate(path);
        ASSERT_NE(root, nullptr);
        Step(2);
        EXPECT_EQ(Errors(), before);
        if (std::string(path) == "Widget/ModesSelectPanel") {
            EXPECT_TRUE(HasTween("ModelPanel"));
        }
        // The object is destroyed and a frame run before the next template is created, so the
        // templates are checked one at a time.
        engine::Destroy(root);
        Step();
    }
}

}  // namespace
