/*
 * Switches between two small scenes through a SceneLoading component and checks when the new scene
 * becomes current. The fixture makes "First" the current scene and puts the component on an object
 * that outlives scene changes. Without read-out objects a load is never left pending; once they
 * are assigned, the load is held back while they show its progress. A switch shows only after a
 * step, so the tests step before they read the scene name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SceneLoading.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

class SceneLoadingTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(SceneLoading::LoadLevel("First"));
        Step();
        ASSERT_EQ(SceneLoading::GetCurrentSceneName(), "First");
        GameObject* go = GameObject::Create("Switcher");
        // The load the component starts would otherwise destroy it with its scene and leave
        // `switcher` dangling.
        engine::DontDestroyOnLoad(go);
        switcher = go->AddComponent<SceneLoading>();
    }
    // Compares only the start of a line, because the load messages go on after "Time " with text
    // the tests do not fix.
    bool Logged(const std::string& prefix)
    {
        for (const auto& e : log.Entries())
            if (e.message.rfind(prefix, 0) == 0) return true;
        return false;
    }
    SceneLoading* switcher = nullptr;
};

TEST_F(SceneLoadingTest, WithoutReadOutEveryLoadIsSynchronousAndAnEmptyNameLoadsSceneZero)
{
    Step();
    switcher->LoadScene("Second");
    EXPECT_FALSE(switcher->IsLoadPending());
    Step();
    EXPECT_EQ(SceneLoading::GetCurrentSceneName(), "Second");
    EXPECT_TRUE(Logged("ApplicationLoadLevel -> nameSecond -> isAsyncFalse Time "));

    switcher->Reload();
    Step();
    EXPECT_EQ(SceneLoading::GetCurrentSceneName(), "Second");
    // The empty name falls to index 0, which is "First" here, so the scene must change back from
    // "Second".
    switcher->LoadScene("");
    Step();
    EXPECT_EQ(SceneLoading::GetCurrentSceneName(), "First");
    EXPECT_TRUE(Logged("ApplicationLoadLevel -> index0 -> isAsyncFalse Time "));
}

TEST_F(SceneLoadingTest, WithReadOutTheLoadWaitsOneRealSecondAndShowsItsProgress)
{
    GameObject* root = GameObject::CreateWithTransform("Progress", "RectTransform");
    // The root, text and fill are all kept across the load, because the test reads them again once
    // "Second" is current.
    engine::DontDestroyOnLoad(root);
    auto* text = GameObject::CreateWithTransform("Percent", "RectTransform")->AddComponent<engine::Text>();
    auto* fill = GameObject::CreateWithTransform("Fill", "RectTransform")->AddComponent<engine::Image>();
    engine::DontDestroyOnLoad(text->GetGameObject());
    engine::DontDestroyOnLoad(fill->GetGameObject());
    switcher->loadingProcessInfoRoot = root;
    switcher->loadingPercentText = text;
    switcher->loadingSprite = fill;
    Step();
    EXPECT_FALSE(root->ActiveSelf()) << "nothing pending: the read-out hides";

    switcher->LoadScene("Second");
    ASSERT_TRUE(switcher->IsLoadPending());
    // 30 frames are 0.5 s, inside the one-second hold. The 45 that follow make 75 frames, or 1.25
    // s, which leaves room for the activation after the hold.
    Step(30, 1.0 / 60.0);  // half a second
    EXPECT_EQ(SceneLoading::GetCurrentSceneName(), "First") << "activation is held";
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_GT(fill->GetFillAmount(), 0.0f);
    EXPECT_EQ(text->GetText().back(), '%');
    Step(45, 1.0 / 60.0);
    EXPECT_EQ(SceneLoading::GetCurrentSceneName(), "Second");
    // The read-out gets one more step after the switch to clear itself: root hidden, fill back to
    // zero, text empty.
    Step();
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(fill->GetFillAmount(), 0.0f);
    EXPECT_EQ(text->GetText(), "");
}

}  // namespace
