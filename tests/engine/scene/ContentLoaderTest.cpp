#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/ContentLoader.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Json.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Instantiates the template at `path` as it wakes.
class SelfSpawner : public Behaviour {
public:
    std::string path;
    void Awake() override { Resources::Instantiate(path); }
    static void Reflect(TypeBuilder<SelfSpawner>& t) { t.Field("path", &SelfSpawner::path); }
};

// Lists of references and of plain values.
class Linker : public Behaviour {
public:
    std::vector<Ref<GameObject>> links;
    std::vector<int> numbers;
    static void Reflect(TypeBuilder<Linker>& t) { t.Field("links", &Linker::links).Field("numbers", &Linker::numbers); }
};

// Two types a document may name "Holder" in two launches, with their fields in other places.
class FirstHolder : public Behaviour {
public:
    int a = 0;
    std::string b;
    static void Reflect(TypeBuilder<FirstHolder>& t) { t.Field("a", &FirstHolder::a).Field("b", &FirstHolder::b); }
};

class SecondHolder : public Behaviour {
public:
    std::string b;
    std::vector<int> c;
    int a = 0;
    static void Reflect(TypeBuilder<SecondHolder>& t)
    {
        t.Field("b", &SecondHolder::b).Field("c", &SecondHolder::c).Field("a", &SecondHolder::a);
    }
};

// A content folder of its own, written before the runtime boots over it.
class HostileContentTest : public testing_support::EngineTest {
protected:
    HostileContentTest()
    {
        Write(Root() / "build.json", R"({"scenes": ["Main", "../outside", "Big"]})");
        Write(Root() / "scenes/Main.json", R"({"objects": [{"name": "Plain"}]})");
        Write(Root() / "outside.json", R"({"objects": [{"name": "FromOutside"}]})");
    }
    void TearDown() override
    {
        Resources::SetMaxFileBytes(Json::kDefaultMaxFileBytes);
        EngineTest::TearDown();
    }
    std::string ContentDir() const override { return content_.Path(); }
    fs::path Root() const { return content_.Path(); }
    void Resource(const std::string& path, const std::string& text)
    {
        Write(Root() / "resources" / (path + ".json"), text);
    }

    testing_support::TempDir content_;
};

TEST_F(HostileContentTest, TemplateCyclesAndEndlessChainsAreLoggedAndSkipped)
{
    Resource("Loop/Self", R"({"name": "Self", "template": "Loop/Self"})");
    Resource("Loop/A", R"({"name": "A", "children": [{"template": "Loop/B"}]})");
    Resource("Loop/B", R"({"name": "B", "template": "Loop/A"})");
    constexpr int kChain = 1000;  // only the first 65 are ever read, however long the chain
    for (int i = 0; i < kChain; ++i)
        Resource("Chain/T" + std::to_string(i), R"({"template": "Chain/T)" + std::to_string(i + 1) + R"("})");
    Resource("Chain/T" + std::to_string(kChain), R"({"name": "End"})");
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"Loop/Self", "template cycle resources/Loop/Self.json -> resources/Loop/Self.json"},
        {"Loop/A", "template cycle resources/Loop/A.json -> resources/Loop/B.json -> resources/Loop/A.json"},
        {"Chain/T0", "templates nested too deeply (more than 64 levels) resources/Chain/T0.json -> "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        log.Clear();
        GameObject* root = Resources::Instantiate(c.path);
        ASSERT_NE(root, nullptr);  // what could be built is built
        EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
    }
    // A template whose component instantiates it again while waking.
    Eng().Types().Register<SelfSpawner, Behaviour>("SelfSpawner");
    Resource("Loop/Spawner",
             R"({"name": "Spawner", "components": [{"type": "SelfSpawner", "fields": {"path": "Loop/Spawner"}}]})");
    log.Clear();
    ASSERT_NE(Resources::Instantiate("Loop/Spawner"), nullptr);
    EXPECT_TRUE(log.Contains("builds are under way", LogLevel::Error));
    EXPECT_EQ(FindObjectsOfType<SelfSpawner>(true).size(), 64u);

    // The same limit holds when a scene starts the chain.
    Write(Root() / "scenes/Main.json", R"({"objects": [{"template": "Loop/B"}]})");
    log.Clear();
    ASSERT_TRUE(SceneManager::Get()->LoadScene("Main"));
    Step();
    EXPECT_TRUE(
        log.Contains("scenes/Main.json -> resources/Loop/B.json -> resources/Loop/A.json -> resources/Loop/B.json",
                     LogLevel::Error));
}

TEST_F(HostileContentTest, SceneNamesOutsideTheScenesFolderAndOversizedScenesOpenEmpty)
{
    EXPECT_TRUE(log.Contains("the scene name '../outside' is not a plain path", LogLevel::Error));
    std::string numbers = "{\"objects\": [{\"name\": \"Numbers\", \"fields\": [";
    while (numbers.size() < 4096) numbers += "1,";
    Write(Root() / "scenes/Big.json", numbers + "1]}]}");
    Resources::SetMaxFileBytes(1024);
    struct Case {
        int buildIndex;
        const char* logged;
        const char* absent;
    };
    const Case cases[] = {
        {1, "not a plain path inside the scenes folder", "FromOutside"},
        {2, "more than the limit of 1024", "Numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildIndex);
        log.Clear();
        ASSERT_TRUE(SceneManager::Get()->LoadScene(c.buildIndex));
        Step();
        EXPECT_TRUE(log.Contains("opens empty", LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
        EXPECT_EQ(GameObject::Find(c.absent), nullptr);
    }
}

// A placed instance takes the placement over the template's own pose and keeps its other transform
// fields; the kept template is left as it was for the next instance.
TEST_F(HostileContentTest, PlacedInstancesLeaveTheTemplateAsItWas)
{
    Resource("Placed/T", R"({"name": "T", "transform": {"localScale": [2, 2, 2], "position": [9, 9, 9]},
                             "children": [{"name": "Child", "transform": {"localPosition": [0, 1, 0]}}]})");
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    log.Clear();  // the build list's refused name
    GameObject* placed = Resources::Instantiate("Placed/T", Vector3(1, 2, 3), turn);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetTransform()->GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(placed->GetTransform()->GetRotation(), turn);
    EXPECT_EQ(placed->GetTransform()->GetLocalScale(), Vector3(2, 2, 2));
    ASSERT_NE(placed->GetTransform()->Find("Child"), nullptr);
    EXPECT_EQ(placed->GetTransform()->Find("Child")->GetLocalPosition(), Vector3(0, 1, 0));

    GameObject* plain = Resources::Instantiate("Placed/T");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetTransform()->GetPosition(), Vector3(9, 9, 9));
    EXPECT_EQ(plain->GetTransform()->GetRotation(), Quaternion::Identity());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// References inside a list are resolved per instance (a broken one left empty and logged); a list
// without any is taken as it is. The shared document is left as it was for the next instance, and a
// clone's list points into the clone.
TEST_F(HostileContentTest, ListsOfReferencesResolvePerInstance)
{
    Eng().Types().Register<Linker, Behaviour>("Linker");
    Resource("Links/T", R"({"name": "T", "components": [{"type": "Linker", "fields": {
                               "links": [{"ref": "Kid"}, {"ref": "Nowhere"}, {"ref": "."}], "numbers": [4, 5, 6]}}],
                           "children": [{"name": "Kid"}]})");
    log.Clear();  // the build list's refused name
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GameObject* root = Resources::Instantiate("Links/T");
        ASSERT_NE(root, nullptr);
        auto* linker = root->GetComponent<Linker>();
        ASSERT_NE(linker, nullptr);
        ASSERT_EQ(linker->links.size(), 3u);
        EXPECT_EQ(linker->links[0].Get(), root->GetTransform()->Find("Kid")->GetGameObject());
        EXPECT_EQ(linker->links[1].Get(), nullptr);
        EXPECT_EQ(linker->links[2].Get(), root);
        EXPECT_EQ(linker->numbers, (std::vector<int>{4, 5, 6}));
        EXPECT_EQ(log.Count(LogLevel::Error), round + 1);
        EXPECT_TRUE(log.Contains("field 'links': broken reference 'Nowhere'", LogLevel::Error));
        if (round == 0) continue;
        GameObject* copy = Instantiate(root);
        auto* copied = copy->GetComponent<Linker>();
        ASSERT_EQ(copied->links.size(), 3u);
        EXPECT_EQ(copied->links[0].Get(), copy->GetTransform()->Find("Kid")->GetGameObject());
        EXPECT_EQ(copied->links[1].Get(), nullptr);
        EXPECT_EQ(copied->links[2].Get(), copy);
        EXPECT_EQ(copied->numbers, (std::vector<int>{4, 5, 6}));
    }
}

// Field values are converted once per kept document: what an instance then does with its own copy
// does not reach the next instance, and a document read again (the cache cleared, the file
// rewritten) gives its new values, in a template and in a scene alike.
TEST_F(HostileContentTest, KeptFieldValuesFollowTheirDocument)
{
    Eng().Types().Register<Linker, Behaviour>("Linker");
    Resource("Vals/T", R"({"name": "T", "components": [{"type": "Linker", "fields": {"numbers": [1, 2]}}]})");
    log.Clear();  // the build list's refused name
    auto numbers = [](GameObject* go) { return go ? go->GetComponent<Linker>()->numbers : std::vector<int>{}; };
    GameObject* first = Resources::Instantiate("Vals/T");
    ASSERT_NE(first, nullptr);
    first->GetComponent<Linker>()->numbers.push_back(9);
    EXPECT_EQ(numbers(Resources::Instantiate("Vals/T")), (std::vector<int>{1, 2}));
    EXPECT_EQ(numbers(Resources::Instantiate("Vals/T", Vector3(1, 0, 0), Quaternion::Identity())),
              (std::vector<int>{1, 2}));

    Resource("Vals/T", R"({"name": "T", "components": [{"type": "Linker", "fields": {"numbers": [7]}}]})");
    Resources::ClearCache();
    EXPECT_EQ(numbers(Resources::Instantiate("Vals/T")), (std::vector<int>{7}));

    const fs::path file = Root() / "scenes/Main.json";
    Write(file, R"({"objects": [{"name": "S", "components": [{"type": "Linker", "fields": {"numbers": [3]}}]}]})");
    ASSERT_TRUE(SceneManager::Get()->LoadScene("Main"));
    Step();
    EXPECT_EQ(numbers(GameObject::Find("S")), (std::vector<int>{3}));
    const auto before = fs::last_write_time(file);
    Write(file, R"({"objects": [{"name": "S", "components": [{"type": "Linker", "fields": {"numbers": [4]}}]}]})");
    fs::last_write_time(file, before + std::chrono::seconds(1));
    ASSERT_TRUE(SceneManager::Get()->LoadScene("Main"));
    Step();
    EXPECT_EQ(numbers(GameObject::Find("S")), (std::vector<int>{4}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The fields a kept document's entries were found to name belong to the registry and the field list
// they were found in: after a relaunch the same type name may stand for another type.
TEST_F(HostileContentTest, KeptFieldLookupsDoNotOutliveTheirRegistry)
{
    auto doc = std::make_shared<const Json>(
        Json::Parse(R"({"name": "H", "components": [{"type": "Holder", "fields": {"a": 5, "b": "x"}}]})").value());
    auto build = [&] {
        auto roots =
            ContentLoader::BuildObjects(*doc, Eng().ActiveSceneHandle(), nullptr, "kept.json", {}, nullptr, doc);
        return roots.size() == 1 ? roots[0] : nullptr;
    };
    Eng().Types().Register<FirstHolder, Behaviour>("Holder");
    for (int i = 0; i < 2; ++i) {
        GameObject* go = build();
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->GetComponent<FirstHolder>()->a, 5);
        EXPECT_EQ(go->GetComponent<FirstHolder>()->b, "x");
    }
    // Fields added to the type afterwards move its field list: the kept look-ups are dropped too.
    TypeBuilder<FirstHolder> more(Eng().Types().Register<FirstHolder, Behaviour>("Holder"), Eng().Types());
    for (int i = 0; i < 32; ++i) more.Field("pad" + std::to_string(i), &FirstHolder::a);
    GameObject* grown = build();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->GetComponent<FirstHolder>()->a, 5);
    EXPECT_EQ(grown->GetComponent<FirstHolder>()->b, "x");
    Relaunch();
    Eng().Types().Register<SecondHolder, Behaviour>("Holder");
    log.Clear();
    GameObject* go = build();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<SecondHolder>()->a, 5);
    EXPECT_EQ(go->GetComponent<SecondHolder>()->b, "x");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A scene entered again is read from its file again when the file changed, even to the same size.
TEST_F(HostileContentTest, ASceneFileChangedOnDiskIsReadAgain)
{
    const fs::path file = Root() / "scenes/Main.json";
    ASSERT_TRUE(SceneManager::Get()->LoadScene("Main"));
    Step();
    EXPECT_NE(GameObject::Find("Plain"), nullptr);
    const auto before = fs::last_write_time(file);
    Write(file, R"({"objects": [{"name": "Other"}]})");
    fs::last_write_time(file, before + std::chrono::seconds(1));
    ASSERT_TRUE(SceneManager::Get()->LoadScene("Main"));
    Step();
    EXPECT_EQ(GameObject::Find("Plain"), nullptr);
    EXPECT_NE(GameObject::Find("Other"), nullptr);

    Write(file, "{\"objects\": [");  // damaged now: opens empty, as the first read of it would
    log.Clear();
    ASSERT_TRUE(SceneManager::Get()->LoadScene("Main"));
    Step();
    EXPECT_TRUE(log.Contains("opens empty", LogLevel::Error));
    EXPECT_EQ(GameObject::Find("Other"), nullptr);
}

// Over the shipped content, so templates named by the mutated documents resolve.
class ShippedContentFuzzTest : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
};

// Seeded mutations of every shipped scene and template: whatever parses is built (and woken), and
// nothing the loader is given may crash it.
TEST_F(ShippedContentFuzzTest, MutatedShippedContentNeverCrashesTheLoader)
{
    std::vector<std::string> originals;
    // Scenes and templates; the game-data file is records, not objects, and has its own tests.
    for (const auto& entry : fs::recursive_directory_iterator(std::string(GAME_SOURCE_DIR) + "/content"))
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            entry.path().filename() != "gde_data.json")
            originals.push_back(Slurp(entry.path()));
    ASSERT_FALSE(originals.empty());
    std::mt19937 rng(19);
    const char kBytes[] = "{}[]\",:0123456789.-eE truefalsnul\\\n#/";
    int built = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string text = originals[rng() % originals.size()];
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 4) {
                case 0:
                    text[at] = kBytes[rng() % (sizeof kBytes - 1)];
                    break;
                case 1:
                    text.insert(at, 1, kBytes[rng() % (sizeof kBytes - 1)]);
                    break;
                case 2:
                    text.erase(at, 1 + rng() % 8);
                    break;
                default:
                    text.insert(at, text.substr(at, rng() % 64));
                    break;
            }
        }
        auto doc = Json::Parse(text);
        if (!doc) continue;
        const Json& objects = doc->Has("objects") ? doc->Get("objects") : doc.value();
        for (GameObject* go : ContentLoader::BuildObjects(objects, Eng().ActiveSceneHandle(), nullptr, "fuzz.json"))
            DestroyImmediate(go);
        ++built;
        log.Clear();
    }
    EXPECT_GT(built, 100);
}

}  // namespace
