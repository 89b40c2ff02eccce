/*
 * Tests scene loading, templates and cloning by means of a probe component whose fields are filled
 * from scene and template data. A requested load takes effect during a later Step, so the scene
 * tests request, step, and then look up probes by label. The labels, positions and counts expected
 * here must agree with that data, so a change to one needs a change to the other.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class SceneProbe : public Behaviour {
public:
    std::string label;
    int count = 0;
    Ref<GameObject> other;
    Ref<SceneProbe> peer;
    // Not declared in Reflect, so it is no copied field: when a clone shows true, its own Awake
    // has run.
    bool awoke = false;
    void Awake() override { awoke = true; }
    static void Reflect(TypeBuilder<SceneProbe>& t)
    {
        t.Field("label", &SceneProbe::label)
            .Field("count", &SceneProbe::count)
            .Field("other", &SceneProbe::other)
            .Field("peer", &SceneProbe::peer);
    }
};

// Gives the first probe with this label, or null if there is none; the tests use null as the sign
// that a scene is not loaded.
SceneProbe* FindProbe(const std::string& label)
{
    for (SceneProbe* p : FindObjectsOfType<SceneProbe>(true))
        if (p->label == label) return p;
    return nullptr;
}

class SceneManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Eng().Types().Register<SceneProbe, Behaviour>("SceneProbe");
    }
    SceneManager& Scenes() { return Rt().Scenes(); }
};

TEST_F(SceneManagerTest, LoadTakesEffectAtTheEndOfTheFrameWithReferencesResolved)
{
    int loaded = 0;
    // Adds 1 just for events about "First", so the later check for 1 also rules out a repeated
    // notification.
    Scenes().AddSceneLoadedListener([&](const SceneInfo& s, LoadSceneMode) { loaded += s.name == "First"; });
    ASSERT_TRUE(Scenes().LoadScene("First"));
    // The request has been accepted, yet nothing of the scene exists before the frame is stepped.
    EXPECT_EQ(FindProbe("first"), nullptr);
    Step();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Scenes().GetActiveScene().name, "First");
    SceneProbe* root = FindProbe("first");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->awoke);
    EXPECT_EQ(root->GetTransform()->GetLocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(root->GetTag(), "Respawn");
    ASSERT_TRUE(root->other);
    EXPECT_EQ(root->other->Name(), "Child");
    EXPECT_FALSE(root->other->ActiveSelf());
    ASSERT_TRUE(root->peer);
    EXPECT_EQ(root->peer->label, "child");
    EXPECT_FALSE(root->peer->awoke) << "an inactive object is not awakened";
}

TEST_F(SceneManagerTest, SingleLoadReplacesTheSceneButKeepsLongLivedObjects)
{
    Scenes().LoadScene("First");
    Step();
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    // Held as a Ref because the next load destroys the probe: a Ref can still be tested
    // afterwards, while a raw pointer would dangle.
    Ref<SceneProbe> first(FindProbe("first"));
    // Loads by index: 1 stands for "Second", as the checks below show. Without a mode, the load
    // replaces the current scene.
    Scenes().LoadScene(1);
    Step();
    EXPECT_FALSE(first);
    EXPECT_NE(FindProbe("second"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    // An additive load leaves "Second" in place and also leaves it the active scene.
    Scenes().LoadScene("First", LoadSceneMode::Additive);
    Step();
    EXPECT_NE(FindProbe("second"), nullptr);
    EXPECT_NE(FindProbe("first"), nullptr);
    EXPECT_EQ(Scenes().GetActiveScene().name, "Second");
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNineTenthsUntilAllowed)
{
    Scenes().LoadScene("First");
    Step();
    auto op = Scenes().LoadSceneAsync("Second");
    ASSERT_NE(op, nullptr);
    // Set before the first Step, since otherwise the scene might be activated before the hold
    // applies.
    op->SetAllowSceneActivation(false);
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        Step();
        // Progress may stand still but must not fall; after ten frames it has to rest at 0.9 with
        // the old scene still active.
        EXPECT_GE(op->Progress(), last);
        last = op->Progress();
    }
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Scenes().GetActiveScene().name, "First");
    EXPECT_EQ(Scenes().ActiveSceneName(), "First");
    // Once allowed, a single Step must be enough to finish the load and switch the active scene.
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(Scenes().GetActiveScene().name, "Second");
    EXPECT_EQ(Scenes().ActiveSceneName(), "Second");
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAndNothingIsTornDown)
{
    Scenes().LoadScene("First");
    Step();
    EXPECT_FALSE(Scenes().LoadScene("Nowhere"));
    EXPECT_FALSE(Scenes().LoadScene(17));
    EXPECT_EQ(Scenes().LoadSceneAsync("Nowhere"), nullptr);
    // Steps a frame after the refusals, to show that none of them left a load pending that would
    // replace "First".
    Step();
    EXPECT_TRUE(log.Contains("'Nowhere' couldn't be loaded", LogLevel::Error));
    EXPECT_EQ(Scenes().GetActiveScene().name, "First");
    EXPECT_NE(FindProbe("first"), nullptr);
}

TEST_F(SceneManagerTest, BadContentIsReportedWithFileAndPathAndTheRestLoads)
{
    Scenes().LoadScene("Broken");
    Step();
    SceneProbe* good = FindProbe("ok");
    ASSERT_NE(good, nullptr);
    // The bad value for "count" is reported and the field keeps its initial 0, while the label of
    // the same component was still read.
    EXPECT_EQ(good->count, 0);
    EXPECT_NE(GameObject::Find("AlsoGood"), nullptr);
    EXPECT_TRUE(log.Contains("scenes/Broken.json: Good: SceneProbe has no field 'nosuch'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("scenes/Broken.json: Good: field 'count'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("broken reference 'Nowhere'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("unknown component type 'NoSuchType'", LogLevel::Error));
}

TEST_F(SceneManagerTest, TemplatesAndClonesKeepTheirInnerReferences)
{
    GameObject* box = Resources::Instantiate("Test/Box");
    ASSERT_NE(box, nullptr);
    auto* probe = box->GetComponent<SceneProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    ASSERT_TRUE(probe->other);
    // The reference leads to a child of this instance; the clone below must instead refer to its
    // own child.
    EXPECT_EQ(probe->other->GetTransform()->GetParent(), box->GetTransform());

    GameObject* copy = Instantiate(box);
    auto* cp = copy->GetComponent<SceneProbe>();
    EXPECT_EQ(copy->Name(), "Box(Clone)");
    EXPECT_EQ(cp->label, "box");
    EXPECT_TRUE(cp->awoke);
    ASSERT_TRUE(cp->other);
    EXPECT_EQ(cp->other->GetTransform()->GetParent(), copy->GetTransform()) << "inner references point at the copy";

    EXPECT_EQ(Resources::Instantiate("Test/Missing"), nullptr);
    // A path with ".." is refused with an error of its own, and the caller gets null just as for a
    // missing template.
    EXPECT_EQ(Resources::Instantiate("../outside"), nullptr);
    EXPECT_TRUE(log.Contains("not a plain path", LogLevel::Error));
}

}  // namespace
