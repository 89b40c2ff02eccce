/*
 * Turns text entries of name, type and value into component fields and checks the way back. The
 * fixture registers a probe component and attaches it to an object, so the first tests can pass
 * entries to SetExData and read the typed fields directly. The float helpers are then tried
 * without a component. Last, a mission node shows what its own override adds to the base handling,
 * and how its fields are captured into dataList.
 */
#include <string>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "game/levels/EasyPrefabExData.h"
#include "game/levels/MissionNode.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

class Settings : public EasyPrefabExData {
public:
    static void Reflect(engine::TypeBuilder<Settings>& t)
    {
        t.Field("flag", &Settings::flag)
            .Field("speed", &Settings::speed)
            .Field("count", &Settings::count)
            .Field("label", &Settings::label)
            .Field("ints", &Settings::ints)
            .Field("floats", &Settings::floats)
            .Field("bools", &Settings::bools);
    }
    bool flag = false;
    float speed = 0;
    int count = 0;
    std::string label;
    // Starts non-empty so that a parsed list can be seen to replace the old content: "1, 2,3" must
    // give 1, 2, 3 and not 9, 1, 2, 3.
    std::vector<int> ints{9};
    std::vector<float> floats;
    std::vector<bool> bools;
};

class EasyPrefabExDataTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        // The type has to be registered before AddComponent can find it by this name.
        Eng().Types().Register<Settings, EasyPrefabExData>("SettingsProbe");
        s = static_cast<Settings*>(engine::GameObject::Create("Holder")->AddComponent("SettingsProbe"));
    }
    Settings* s = nullptr;
};

TEST_F(EasyPrefabExDataTest, ValueTextsReadBackByDeclaredType)
{
    // The declared type decides how a text is split: "a, b" stays whole as a string, while the
    // list types break at commas and put up with the space in "1, 2,3". Booleans ignore case and
    // surrounding blanks.
    s->SetExData({{"flag", "System.Boolean", " TRUE "},
                  {"speed", "System.Single", "2.5"},
                  {"count", "System.Int32", "-7"},
                  {"label", "System.String", "a, b"},
                  {"ints", "List.System.Int32", "1, 2,3"},
                  {"floats", "List.System.Single", "0.5,1"},
                  {"bools", "List.System.Boolean", "True,false"}});
    EXPECT_TRUE(s->flag);
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_EQ(s->count, -7);
    EXPECT_EQ(s->label, "a, b");
    EXPECT_EQ(s->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s->floats, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(s->bools, (std::vector<bool>{true, false}));
    // ints still holds three elements here, so an empty text must clear the list; it is neither
    // skipped nor logged as an error.
    s->SetExData({{"ints", "List.System.Int32", ""}});
    EXPECT_TRUE(s->ints.empty());
    EXPECT_EQ(Errors(), 0);
}

TEST_F(EasyPrefabExDataTest, BadEntriesAreLoggedAndTheOthersStillApply)
{
    // The one good entry stands last, so flag turning true proves that the four failures before it
    // did not end the loop.
    s->SetExData({{"missing", "System.Int32", "1"},
                  {"count", "System.Int32", "x"},
                  {"speed", "System.Int32", "3"},  // the field is a float: a failed store
                  {"label", "UnityEngine.Vector3", "(1,2,3)"},
                  {"flag", "System.Boolean", "true"}});
    EXPECT_EQ(Lines("Holder didn't have a field :(missing)"), 1);
    EXPECT_EQ(Lines("Holder -> Field Name count Set Value Error  -> type System.Int32 ->value  x"), 1);
    EXPECT_EQ(Lines("Field Name speed Set Value Error"), 1);
    EXPECT_EQ(s->count, 0);
    EXPECT_EQ(s->speed, 0.0f);
    EXPECT_EQ(s->label, "");
    EXPECT_TRUE(s->flag);
}

TEST_F(EasyPrefabExDataTest, FloatTextsAreShortestAndLocaleFree)
{
    struct Case {
        float v;
        const char* text;
    } cases[] = {{5.0f, "5"}, {2.5f, "2.5"}, {0.1f, "0.1"}, {-12.75f, "-12.75"}};
    for (const auto& c : cases) {
        EXPECT_EQ(EasyPrefabExData::FloatToText(c.v), c.text);
        // The comparison is exact: 0.1f has no exact binary form, yet its short text must read
        // back as the very same float.
        EXPECT_EQ(EasyPrefabExData::ParseFloat(c.text), c.v);
    }
    // A decimal comma is refused outright, not read as 2 with the rest dropped.
    EXPECT_FALSE(EasyPrefabExData::ParseFloat("2,5"));
    EXPECT_EQ(EasyPrefabsStringData({"a", "System.Int32", "1"}).ToString(), "(a,System.Int32, 1)");
}

TEST_F(EasyPrefabExDataTest, NodeEnumIsSetOnlyByItsOwnOverride)
{
    auto* node = engine::GameObject::Create("N")->AddComponent<MissionNode>();
    node->jumpType = MissionNode::JumpType::JUMP;
    // The qualified name bypasses the override and runs the base version alone, which leaves the
    // enum at JUMP.
    node->EasyPrefabExData::SetExData({{"jumpType", "MissionNode+JumpType", "BACK"}});
    EXPECT_EQ(node->jumpType, MissionNode::JumpType::JUMP);
    node->SetExData({{"jumpType", "MissionNode+JumpType", "BACK"}, {"JumpTo", "System.Int32", "3"}});
    EXPECT_EQ(node->jumpType, MissionNode::JumpType::BACK);
    EXPECT_EQ(node->JumpTo, 3);
    node->SetExData({{"jumpType", "MissionNode+JumpType", "back"}});
    EXPECT_EQ(node->jumpType, MissionNode::JumpType::BACK);

    // Capturing refreshes nodeName from the object's name, so the stale text must come out as N.
    node->nodeName = "stale";
    node->GetExData();
    ASSERT_EQ(node->dataList.size(), 7u);
    EXPECT_EQ(node->dataList[0].ToString(), "(jumpType,MissionNode+JumpType, BACK)");
    EXPECT_EQ(node->dataList[6].ToString(), "(nodeName,System.String, N)");
}

}  // namespace
}  // namespace level_tests
