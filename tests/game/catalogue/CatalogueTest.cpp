/*
 * Checks the lookup tables for scenes, tags, layers, input axes and resources against lists
 * written out here and against the game's content. The fixture tests load that content and compare
 * names, paths, kinds and row order; several compare addresses, because a named accessor must
 * return the table's own row. Handles remember what they have loaded, so the unloading test first
 * clears them all. The last two tests run the Python generator as a separate process, once on a
 * small tree built in a temporary folder and once in check mode.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "game/catalogue/SRInput.h"
#include "game/catalogue/SRLayerMask.h"
#include "game/catalogue/SRLayers.h"
#include "game/catalogue/SRResources.h"
#include "game/catalogue/SRScenes.h"
#include "game/catalogue/SRTags.h"
#include "tests/support/EngineFixture.h"

namespace {

// The tables are read-only and the constants compile-time.
static_assert(std::is_const_v<std::remove_reference_t<decltype(SRScenes::All())>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(SRLayers::All())>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(SRResources::GetContents())>>);
// All is an object here and not a function returning a reference, so its own type has to be const.
static_assert(std::is_const_v<decltype(SRTags::All)>);
// Comparing inside a static_assert also proves that the tags can be used at compile time.
static_assert(SRTags::Hook == "Hook" && SRTags::All[0] == "Untagged");
// 2147483647 has bits 0 to 30 set, the largest value an int mask can hold.
static_assert(SRLayerMask::All == 2147483647 && SRLayerMask::None == 0);
// A mask is 1 shifted by the layer's index: 1 << 13 is 8192 and 1 << 2 is 4.
static_assert(SRLayerMask::Ground == 8192 && SRLayerMask::Ignore_Raycast == 4);
static_assert(!std::is_default_constructible_v<SRResources> && !std::is_default_constructible_v<SRTags>);

// Keeps the row order and any duplicates, so comparing the result with a list checks both.
std::vector<std::string> Names(const ResourceFolder::Contents& list)
{
    std::vector<std::string> out;
    for (const ResourceHandle* h : list) out.push_back(h->Name());
    return out;
}

// Both ends are included, and a start above the end gives an empty list. With twoDigits, numbers
// below 10 get a leading zero: ("wheel", 1, 5, true) gives wheel01 to wheel05.
std::vector<std::string> Numbered(const std::string& stem, int from, int to, bool twoDigits = false)
{
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(stem + (twoDigits && i < 10 ? "0" : "") + std::to_string(i));
    return out;
}

class CatalogueTest : public testing_support::EngineTest {
protected:
    // Points the fixture at the game's real content, so the handles below load shipped assets.
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
};

TEST_F(CatalogueTest, ScenesTagsLayersAndAxesFollowTheFixedLists)
{
    const char* scenes[] = {"Spalsh_BVL", "Cover", "Garage", "ingame", "Loading"};
    // The first five scenes are fixed by position; more may follow, as long as each index equals
    // its place in the table.
    ASSERT_GE(SRScenes::All().size(), 5u);
    for (size_t i = 0; i < SRScenes::All().size(); ++i) EXPECT_EQ(SRScenes::All()[i].Index(), int(i));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SRScenes::All()[i].Name(), scenes[i]);
    // Addresses are compared, so a copy of the row would not do.
    EXPECT_EQ(&SRScenes::Cover(), &SRScenes::All()[1]);
    EXPECT_EQ(&SRScenes::Loading(), &SRScenes::All()[4]);

    const char* tags[] = {"Untagged", "Respawn",        "Finish",       "EditorOnly",   "MainCamera",
                          "Player",   "GameController", "Hook",         "Parent",       "parkrevise",
                          "Fire",     "Water",          "FxTemporaire", "MissionPoint", "FinalPoint",
                          "AnimTag",  "RoadItem",       "HangObj",      "ColliderItem"};
    // The first 19 tags are fixed in order, and further ones may come after them. The two tags
    // checked below the loop may stand anywhere.
    ASSERT_GE(SRTags::All.size(), 19u);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(SRTags::All[i], tags[i]) << i;
    for (std::string_view used : {SRTags::ZorelCamera, SRTags::AirWall})
        EXPECT_NE(std::find(SRTags::All.begin(), SRTags::All.end(), used), SRTags::All.end());

    struct Layer {
        const char* name;
        int index;
        int mask;
    };
    // The rows are looked up by name, so their order here does not matter. The masks are written
    // out as numbers to check the table against something other than its own shift.
    const Layer layers[] = {{"Default", 0, 1},    {"TransparentFX", 1, 2}, {"Ignore Raycast", 2, 4},
                            {"Water", 4, 16},     {"UI", 5, 32},           {"GlobalProjectorLayer", 8, 256},
                            {"Hook", 10, 1024},   {"SmallItem", 11, 2048}, {"Build", 12, 4096},
                            {"Ground", 13, 8192}, {"NpcCar", 9, 512}};
    // Also serves as the running maximum: its last element is the highest index so far, and the
    // next row must exceed it.
    std::set<int> indices;
    for (const LayerHandle& h : SRLayers::All()) {
        EXPECT_TRUE(indices.empty() || h.Index() > *indices.rbegin()) << "ascending index";
        EXPECT_EQ(h.Mask(), 1 << h.Index());
        indices.insert(h.Index());
    }
    for (const Layer& l : layers) {
        auto it = std::find_if(SRLayers::All().begin(), SRLayers::All().end(),
                               [&](const LayerHandle& h) { return h.Name() == l.name; });
        // Stops the test before the end iterator is read.
        ASSERT_NE(it, SRLayers::All().end()) << l.name;
        EXPECT_EQ(it->Index(), l.index) << l.name;
        EXPECT_EQ(it->Mask(), l.mask) << l.name;
    }
    // With each expected name found above, equal counts mean that the table holds no other layer.
    EXPECT_EQ(SRLayers::All().size(), std::size(layers));
    // Layers without a name get no row, which leaves gaps in the indices.
    for (int unnamed : {3, 6, 7}) EXPECT_EQ(indices.count(unnamed), 0u);
    // Because of those gaps a row's place differs from its index: Ground is layer 13 but stands in
    // row 10.
    EXPECT_EQ(&SRLayers::Ground(), &SRLayers::All()[10]);
    EXPECT_EQ(SRLayers::Ground().Mask(), SRLayerMask::Ground);
    EXPECT_EQ(SRLayers::Hook().Index(), 10);
    EXPECT_EQ(SRLayerMask::NpcCar, SRLayers::NpcCar().Mask());

    // Paired by position with the names below, so both lists need the same length and order. A
    // space in an axis name becomes an underscore in the accessor, as in Mouse_X.
    const AxisHandle* axes[] = {&SRInput::Horizontal(),    &SRInput::Vertical(), &SRInput::Fire1(),
                                &SRInput::Fire2(),         &SRInput::Fire3(),    &SRInput::Jump(),
                                &SRInput::Mouse_X(),       &SRInput::Mouse_Y(),  &SRInput::Mouse_ScrollWheel(),
                                &SRInput::Submit(),        &SRInput::Cancel(),   &SRInput::LeftVertical(),
                                &SRInput::LeftHorizontal()};
    const char* axisNames[] = {
        "Horizontal", "Vertical",          "Fire1",  "Fire2",  "Fire3",        "Jump",          "Mouse X",
        "Mouse Y",    "Mouse ScrollWheel", "Submit", "Cancel", "LeftVertical", "LeftHorizontal"};
    for (size_t i = 0; i < std::size(axes); ++i) EXPECT_EQ(axes[i]->Name(), axisNames[i]);
    EXPECT_EQ(&SRInput::Jump(), &SRInput::Jump());
}

TEST_F(CatalogueTest, ResourceRowsMatchTheFolderListsForWhatTheContentShips)
{
    // Each listed folder: its rows, where the content ships the folder.
    // Every listed folder is shipped whole, but for Icon/ (shipped by the front end: its rows are
    // checked once the content has any) and Level/ (the game plays 40 of the 41 listed levels).
    enum Shipped { Whole, OnceAny, Subset };
    // One folder to compare: the names its own rows may have, whether those rows are object
    // templates, and how much of the list the content has to ship.
    struct FolderList {
        std::string prefix;
        std::vector<std::string> names;
        bool templates;
        Shipped shipped = Whole;
    };
    std::vector<std::string> carTex;
    // Gives 8 x 5 = 40 textures, from texture01_01 to texture08_05; the five wheels make 45. The
    // order matters, because it is compared with the table's row order further down.
    for (int car = 1; car <= 8; ++car)
        for (int paint = 1; paint <= 5; ++paint)
            carTex.push_back("texture0" + std::to_string(car) + "_0" + std::to_string(paint));
    for (const std::string& w : Numbered("wheel", 1, 5, true)) carTex.push_back(w);
    // 41 numbered levels and LevelFree; as a subset, the folder may lack some of them.
    std::vector<std::string> level = Numbered("Level", 1, 41);
    level.push_back("LevelFree");
    std::vector<std::string> plane = Numbered("car", 1, 8);
    plane.push_back("Particle System");
    std::vector<std::string> screen = Numbered("car", 1, 8);
    for (const std::string& p : Numbered("ParTable ", 1, 5)) screen.push_back(p);
    // The fitted-board mark of the garage's item buttons sits beside the wheel icons.
    std::vector<std::string> icon = Numbered("wheel", 1, 5, true);
    icon.push_back("Installed");
    // Listed in the order in which the folders must first appear in the recursive list, so a new
    // folder has to go in its proper place.
    const std::vector<FolderList> folders = {
        {"Level/", level, true, Subset},
        {"CarTex/", carTex, false},
        {"Plane/", plane, true},
        {"Icon/", icon, false, OnceAny},
        {"Icon/CarIcons/", Numbered("", 1, 8), false, OnceAny},
        {"Screen/", screen, true},
        {"ShowBus/", Numbered("car", 1, 8), true},
        {"ShowBus/OldBus/", Numbered("car", 1, 6), true},
        {"Car/", Numbered("car", 1, 5), true},
        {"Car/OldCar/", {"car1"}, true},
        {"UIPrefabs/", {"DailyPanel", "SceneSelectPanel", "SettingPanel", "ShopPanel"}, true},
        {"Tips/", Numbered("Tip", 2, 6), true},
    };
    const ResourceFolder::Contents& all = SRResources::GetContentsRecursive();
    std::vector<std::string> folderOrder;  // each listed folder at its first row in the recursive list
    for (const FolderList& f : folders) {
        std::set<std::string> shipped;
        // Collects the rows directly inside this folder and checks each one as it goes.
        for (const ResourceHandle* h : all) {
            const std::string& path = h->Path();
            // Skips a row that lies elsewhere or deeper. Icon/CarIcons/1 starts with Icon/ but has
            // another slash after it, so it counts for Icon/CarIcons/ alone.
            if (path.rfind(f.prefix, 0) != 0 || path.find('/', f.prefix.size()) != std::string::npos) continue;
            EXPECT_NE(std::find(f.names.begin(), f.names.end(), h->Name()), f.names.end()) << path;
            EXPECT_EQ(path, f.prefix + h->Name());
            // Compares two truth values, so it fails both for a template in a texture folder and
            // for the reverse.
            EXPECT_EQ(h->Kind() == typeid(engine::GameObject), f.templates) << path;
            // Inserting reports false when the name is already in the set, which exposes a
            // repeated row.
            EXPECT_TRUE(shipped.insert(h->Name()).second) << path << " listed twice";
        }
        // An unshipped optional folder leaves before the order check, so the next folder is
        // compared with the last one that has rows.
        if (f.shipped == OnceAny && shipped.empty()) continue;
        // An optional folder that has any rows must have them all; a subset only has to be
        // non-empty, which is checked next.
        if (f.shipped != Subset) {
            EXPECT_EQ(shipped, std::set<std::string>(f.names.begin(), f.names.end())) << f.prefix;
        }
        EXPECT_FALSE(shipped.empty()) << f.prefix;
        auto first = std::find_if(all.begin(), all.end(), [&](const ResourceHandle* h) {
            return h->Path().rfind(f.prefix, 0) == 0 && h->Path().find('/', f.prefix.size()) == std::string::npos;
        });
        folderOrder.push_back(f.prefix);
        // The first folder has no predecessor to compare with.
        if (folderOrder.size() > 1 && first != all.end()) {
            const std::string& before = folderOrder[folderOrder.size() - 2];
            // Finds the earliest row anywhere under the previous folder, nested ones included,
            // whereas the current folder is searched for its own direct rows.
            auto previous = std::find_if(all.begin(), all.end(),
                                         [&](const ResourceHandle* h) { return h->Path().rfind(before, 0) == 0; });
            EXPECT_LT(previous - all.begin(), first - all.begin()) << before << " comes before " << f.prefix;
        }
    }
    // Folders the content ships whole.
    EXPECT_EQ(Names(SRResources::CarTex::GetContents()), carTex);
    EXPECT_EQ(Names(SRResources::Car::GetContents()), Numbered("car", 1, 5));

    // The templates that must stand at the root. Other root rows are allowed and are only checked
    // for their path.
    const std::set<std::string> rootTemplates = {"AppInfos",
                                                 "Brimvale_PublisherInfos",
                                                 "CarMainTrigger",
                                                 "CarTriggerPoint",
                                                 "changer",
                                                 "Coins",
                                                 "Dialog",
                                                 "FadeCanvas",
                                                 "FireAim",
                                                 "FirePoint",
                                                 "FreeModeEnterTip",
                                                 "Garege_Tip1",
                                                 "IronSourceAdsManagers",
                                                 "MessageBox",
                                                 "Mission",
                                                 "MissionArrow",
                                                 "MobileCarControl",
                                                 "MobileScreenshotManager",
                                                 "NoGoods",
                                                 "OilAddCanvas",
                                                 "ParkCarInfo",
                                                 "ParkInfo",
                                                 "PeoplePrefabLoader",
                                                 "PromotBanner",
                                                 "PromotFullScreenInterstital",
                                                 "PromotInterstital",
                                                 "PromotMoregames",
                                                 "PromotMoreGamesList",
                                                 "PromotSystemManagers",
                                                 "RatemeLevelHandler",
                                                 "SDKManager",
                                                 "SellGoodsButton",
                                                 "SettingPanel",
                                                 "Shop",
                                                 "ShopPanel",
                                                 "Tip1_1",
                                                 "Tip1_2",
                                                 "Tip1_3",
                                                 "Tip1_FreeMode",
                                                 "Tip2_1",
                                                 "Tip2_2",
                                                 "Tip2_3",
                                                 "TopPanel",
                                                 "WatchAdToRewardInGame",
                                                 "WatchAdToUnlockItem"};
    std::set<std::string> found;
    for (const ResourceHandle* h : SRResources::GetContents()) {
        // The root texture named like the Icon folder keeps its path but not its name.
        if (h->Path() == "Icon") {
            EXPECT_EQ(h->Name(), "_Icon");
            EXPECT_EQ(h->Kind(), typeid(engine::Texture2D));
            continue;
        }
        // A root row has no folder in front, so its path and name are the same; the renamed Icon
        // row was dealt with above.
        EXPECT_EQ(h->Path(), h->Name());
        if (rootTemplates.count(h->Name())) {
            found.insert(h->Name());
            EXPECT_EQ(h->Kind(), typeid(engine::GameObject)) << h->Name();
        }
    }
    // Only names from the expected set are collected, so a difference here means that a template
    // is absent.
    EXPECT_EQ(found, rootTemplates);
    // The listed folders' templates (levels aside) build without a content error.
    for (const ResourceHandle* h : all) {
        // A path without a slash comes back whole from this; the next line then skips it as a root
        // row.
        const std::string folder = h->Path().substr(0, h->Path().find('/'));
        if (h->Path().find('/') == std::string::npos || folder == "Level" || h->Kind() != typeid(engine::GameObject))
            continue;
        // Cleared for each template, so an error is counted against the one that logged it.
        log.Clear();
        // The cast depends on the kind check above, which lets through only rows that hold object
        // templates.
        auto* handle = static_cast<const TemplateHandle*>(h);
        engine::GameObject* made = handle->Instantiate();
        ASSERT_NE(made, nullptr) << h->Path();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << h->Path();
        // Destroyed and stepped in each pass, so built templates do not pile up in the scene.
        // Anything logged during that step is cleared before the next count.
        engine::Destroy(made);
        Step();
    }
    EXPECT_EQ(SRResources::gde_data().Kind(), typeid(TextAsset));
    EXPECT_EQ(SRResources::WidgetDatabase().Kind(), typeid(WidgetDatabase));
}

TEST_F(CatalogueTest, RecursiveListsKindFiltersAndUnloading)
{
    // The root's recursive list is its own rows, then each folder's recursive list, in declaration order.
    const ResourceFolder::Contents& root = SRResources::GetContentsRecursive();
    // Repeated calls return the same list object, so it is not rebuilt each time.
    EXPECT_EQ(&root, &SRResources::GetContentsRecursive());
    EXPECT_EQ(&SRResources::Car::GetContentsRecursive(), &SRResources::Car::GetContentsRecursive());
    // A folder without subfolders still has two separate lists, but with the same handles in the
    // same order.
    EXPECT_NE(&SRResources::CarTex::GetContentsRecursive(), &SRResources::CarTex::GetContents());
    EXPECT_EQ(SRResources::CarTex::GetContentsRecursive(), SRResources::CarTex::GetContents());
    // A copy to append to; the table's own list is read-only.
    ResourceFolder::Contents expected(SRResources::GetContents());
    // Only these three folders are compared, and rows of the other folders are filtered out below,
    // so adding such a folder does not disturb this check.
    const ResourceFolder::Contents* order[] = {&SRResources::CarTex::GetContentsRecursive(),
                                               &SRResources::Plane::GetContentsRecursive(),
                                               &SRResources::Car::GetContentsRecursive()};
    for (const auto* part : order) expected.insert(expected.end(), part->begin(), part->end());
    ResourceFolder::Contents gameRows;
    for (const ResourceHandle* h : root) {
        const std::string folder = h->Path().substr(0, h->Path().find('/'));
        if (h->Path().find('/') == std::string::npos || folder == "CarTex" || folder == "Plane" || folder == "Car")
            gameRows.push_back(h);
    }
    // The lists hold pointers, so equality means the very same handles in the same order.
    EXPECT_EQ(gameRows, expected);

    // Handles of the same name in different folders are different handles.
    EXPECT_NE(&SRResources::Car::car1(), &SRResources::Plane::car1());
    EXPECT_EQ(SRResources::Plane::car1().Path(), "Plane/car1");
    // The accessor and the first row of the folder's list are one handle.
    EXPECT_EQ(&SRResources::Car::car1(), SRResources::Car::GetContents()[0]);

    // The kind filter matches the exact type only.
    EXPECT_EQ(SRResources::CarTex::GetContents<engine::Texture2D>().size(), 45u);
    EXPECT_TRUE(SRResources::CarTex::GetContents<engine::GameObject>().empty());
    // A broader type finds nothing, even though the folder holds 45 Texture2D rows.
    EXPECT_TRUE(SRResources::CarTex::GetContents<engine::Texture>().empty());
    EXPECT_TRUE(SRResources::GetContentsRecursive<engine::Asset>().empty());
    EXPECT_EQ(SRResources::Plane::GetContents<engine::GameObject>().size(), SRResources::Plane::GetContents().size());

    // Unloading never-loaded handles is harmless; loaded ones let go of their assets.
    SRResources::UnloadAllRecursive();
    // Load hands out shared ownership, so this pointer keeps the picture alive after its handle
    // lets go.
    std::shared_ptr<engine::Texture2D> tex = SRResources::CarTex::wheel01().Load();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->GetWidth(), 32);  // the generated wheel picture
    ASSERT_TRUE(SRResources::gde_data().Load());
    EXPECT_NE(SRResources::gde_data().Load()->text.find("_gdeSchemas"), std::string::npos);
    // Building an instance loads the handle too, which the check on car1 after the texture unload
    // relies on.
    engine::GameObject* car = SRResources::Car::car1().Instantiate();
    ASSERT_TRUE(car);
    // The instance takes the plain name, without the folder.
    EXPECT_EQ(car->Name(), "car1");
    EXPECT_TRUE(SRResources::CarTex::wheel01().IsLoaded());
    SRResources::CarTex::UnloadAll();
    // tex still holds the picture here, so IsLoaded tells what the handle holds and not whether
    // the asset exists.
    EXPECT_FALSE(SRResources::CarTex::wheel01().IsLoaded());
    // Unloading one folder leaves the handles of another alone.
    EXPECT_TRUE(SRResources::Car::car1().IsLoaded());
    SRResources::UnloadAllRecursive();
    EXPECT_FALSE(SRResources::Car::car1().IsLoaded());
    EXPECT_FALSE(SRResources::gde_data().IsLoaded());
}

// The naming rules on a small content tree of its own: a root asset named like a folder, names with
// digits and spaces, the folder order, layer 31, and a damaged file that fails the run.
TEST(CatalogueGenerator, NamingRulesOnASmallContentTree)
{
    // The content and the output both live in this temporary folder, so the game's own tables are
    // not touched.
    testing_support::TempDir dir;
    const std::string root = dir.Path() + "/content";
    // Creates the parent folders first, so files can be written in any order. The stream is a
    // temporary that closes at the end of its line, so the text is on disk before the generator
    // runs.
    auto write = [&](const std::string& rel, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(root + "/" + rel).parent_path());
        std::ofstream(root + "/" + rel) << text;
    };
    const std::string texture = R"({"asset": "Texture2D", "fields": {"width": 1, "height": 1}})";
    write("build.json", R"({"scenes": ["Spalsh_BVL", "My Scene"]})");
    write("tags.json", R"({"tags": ["Untagged", "parkrevise"]})");
    std::string layers = R"({"layers": ["Default", "", "Ignore Raycast")";
    // The opening text holds layers 0 to 2, and these 28 empty names fill 3 to 30, so Top becomes
    // layer 31.
    for (int i = 3; i < 31; ++i) layers += ", \"\"";
    write("physics.json", layers + R"(, "Top"]})");
    // Stands beside a folder also called Icon, which forces the underscore name expected below.
    write("resources/Icon.json", texture);
    write("resources/Icon/CarIcons/1.json", texture);
    // A file with a components list is expected to become an object template, and one with a text
    // field a TextAsset.
    write("resources/Screen/ParTable 1.json", R"({"name": "ParTable 1", "components": []})");
    write("resources/Aaa/notes.json", R"({"text": "plain"})");
    const std::string out = dir.Path() + "/out";
    // Needs python3 on the search path of the machine that runs the tests.
    const std::string run = "python3 " + std::string(GAME_SOURCE_DIR) + "/content/generators/catalogue.py --content " +
                            root + " --out " + out;
    // Asserted, because without a successful run there would be no output to read.
    ASSERT_EQ(std::system(run.c_str()), 0);
    // A file that cannot be opened reads as empty text, so the searches below fail instead of
    // crashing.
    auto read = [&](const std::string& name) {
        std::ifstream in(out + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string header = read("SRResources.h"), source = read("SRResources.cpp");
    // The declarations are matched as exact text, spacing included, so a change in the generator's
    // formatting has to be made here too. A C++ name cannot begin with a digit or contain a space,
    // so 1 becomes _1 and ParTable 1 becomes ParTable_1.
    for (const char* expected : {
             "static const ::TypedHandle<engine::Texture2D>& _Icon();",
             "static const ::TypedHandle<engine::Texture2D>& _1();",
             "static const ::TemplateHandle& ParTable_1();",
             "static const ::TypedHandle<::TextAsset>& notes();",
         })
        EXPECT_NE(header.find(expected), std::string::npos) << expected;
    // Each row keeps the asset's own name next to its path, spaces and digits included; only the
    // Icon clash changes the name itself. Aaa comes last although it sorts first, so the folder
    // order is not alphabetical.
    for (const char* expected : {
             R"(Row<engine::Texture2D>("_Icon", "Icon"))",
             R"(Row<engine::Texture2D>("1", "Icon/CarIcons/1"))",
             R"(Row<engine::GameObject>("ParTable 1", "Screen/ParTable 1"))",
             "{&SRResources::Icon::Table, &SRResources::Screen::Table, &SRResources::Aaa::Table}",
         })
        EXPECT_NE(source.find(expected), std::string::npos) << expected;
    EXPECT_NE(read("SRScenes.h").find("static const SceneHandle& My_Scene();"), std::string::npos);
    const std::string masks = read("SRLayerMask.h");
    EXPECT_NE(masks.find("Ignore_Raycast = 4;"), std::string::npos);
    // Bit 31 is the sign bit, so the mask is the lowest int. It is written as a subtraction
    // because 2147483648 does not fit an int and the minus sign is applied only afterwards.
    EXPECT_NE(masks.find("Top = (-2147483647 - 1);"), std::string::npos);

    // The JSON breaks off after the key. The same tree passed a moment ago, so the failing exit
    // code comes from this file alone; the expected error text is discarded to keep the test
    // output readable.
    write("resources/Broken.json", "{\"name\": ");
    EXPECT_NE(std::system((run + " 2>/dev/null").c_str()), 0);
}

// Runs the generator in check mode on its default content, with no output folder given, and relies
// on its exit code alone: any value but 0 fails the test.
TEST(CatalogueGenerator, CommittedTablesMatchTheContent)
{
    const std::string cmd = "python3 " + std::string(GAME_SOURCE_DIR) + "/content/generators/catalogue.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
