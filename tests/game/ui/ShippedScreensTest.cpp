// What a player sees and taps in the shipped content: every image shows a picture or a label, no two
// controls of one canvas share a spot (at 16:9 and at 4:3), dialogs come up on top and answer taps,
// the black flash is there where the game asks for it, and the menu's help, settings and exit dialog
// lead where they say.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/BlackScreen.h"
#include "game/core/ExitGame.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/minimap/MiniMap.h"
#include "game/minimap/MiniMapPoint.h"
#include "game/ui/InfoWindowsCtrl.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/MobileButtonDirHandle.h"
#include "tests/game/frontend/FrontendTestSupport.h"
#include "tests/support/AdWait.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

std::string Path(const GameObject* o)
{
    std::string p = o->GetName();
    for (engine::Transform* t = o->GetTransform()->GetParent(); t; t = t->GetParent())
        p = t->GetGameObject()->GetName() + "/" + p;
    return p;
}

// The canvas an element is drawn and reached on: the nearest canvas that sorts on its own (a root,
// or a nested one that overrides sorting).
const GameObject* CanvasOf(const GameObject* o)
{
    const GameObject* found = nullptr;
    for (engine::Transform* t = o->GetTransform(); t; t = t->GetParent()) {
        auto* canvas = t->GetGameObject()->GetComponent<engine::Canvas>();
        if (!canvas) continue;
        found = t->GetGameObject();
        if (canvas->overrideSorting) break;
    }
    return found;
}

bool HasLabel(const GameObject* o)
{
    for (const engine::Text* t : o->GetComponentsInChildren<engine::Text>(true))
        if (!t->GetText().empty()) return true;
    return false;
}

// What a finger acts on: the steering pads, the pads, the event triggers and the controls that take
// input (a slider that only shows a value does not).
bool IsControl(const GameObject* o, const std::set<const GameObject*>& steeringPads)
{
    if (steeringPads.count(o)) return true;
    for (const char* type : {"DPadAxis", "EventTrigger"})
        if (o->GetComponent(type)) return true;
    for (const engine::Selectable* s : o->GetComponents<engine::Selectable>())
        if (s->GetInteractable()) return true;
    return false;
}

class ShippedScreensTest : public frontend_test::FrontendTest {
protected:
    void TearDown() override
    {
        engine::Screen::SetResolution(1280, 720);
        FrontendTest::TearDown();
    }

    std::string Content() const { return ContentDir(); }

    // Every template below content/resources (a document with an object, not an asset or a table).
    std::vector<std::string> Templates() const
    {
        std::vector<std::string> out;
        const fs::path root = fs::path(Content()) / "resources";
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const auto doc = nlohmann::json::parse(in, nullptr, false);
            if (!doc.is_object() || doc.contains("asset")) continue;
            if (!doc.contains("components") && !doc.contains("children") && !doc.contains("transform")) continue;
            std::string rel = fs::relative(entry.path(), root).replace_extension().generic_string();
            out.push_back(rel);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // The images that show neither a picture nor a label and are either plain white squares or
    // controls, and the plain white sheets bigger than a dialog, labelled or not (a label on one is
    // lost in the glare); every image is looked at, shown now or later (panels start hidden).
    // With `root`, only the images under it.
    static std::vector<std::string> BlankImages(const GameObject* root = nullptr)
    {
        const auto pads = SteeringPads();
        std::vector<std::string> out;
        for (engine::Component* c : engine::FindObjectsOfTypeName("Image", true)) {
            auto* img = dynamic_cast<engine::Image*>(c);
            if (!img || !img->IsEnabled() || img->GetSprite() || img->GetColor().a <= 0.0f) continue;
            const GameObject* o = img->GetGameObject();
            if (!Under(o, root)) continue;
            const engine::Color col = img->GetColor();
            const bool white = col.r > 0.95f && col.g > 0.95f && col.b > 0.95f;
            const Box b = BoxOf(o);
            const bool sheet = white && col.a > 0.5f && (b.x1 - b.x0) * (b.y1 - b.y0) > 400.0f * 200.0f;
            if (HasLabel(o) && !sheet) continue;
            if (white || IsControl(o, pads)) out.push_back(Path(o));
        }
        return out;
    }

    // The labels that can hardly be read on the plate behind them: a text whose nearest image, on
    // itself or above it, is an opaque plain or plate image of nearly the text's own brightness
    // (white words on a white button). Pictures other than the panel plates are not judged.
    static std::vector<std::string> FaintLabels(const GameObject* root = nullptr)
    {
        auto luminance = [](engine::Color c) {
            auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
            return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
        };
        std::vector<std::string> out;
        for (engine::Component* c : engine::FindObjectsOfTypeName("Text", true)) {
            auto* text = dynamic_cast<engine::Text*>(c);
            if (!text || !text->IsEnabled() || text->GetText().empty() || text->GetColor().a < 0.5f) continue;
            const GameObject* o = text->GetGameObject();
            if (!Under(o, root)) continue;
            const engine::Image* plate = nullptr;
            for (const engine::Transform* t = o->GetTransform(); t && !plate; t = t->GetParent()) {
                auto* img = t->GetGameObject()->GetComponent<engine::Image>();
                if (img && img->IsEnabled() && img->GetColor().a > 0.0f) plate = img;
            }
            if (!plate || plate->GetColor().a < 0.8f) continue;
            if (plate->GetSprite() && plate->GetSprite()->path.rfind("UI/Panel/", 0) != 0) continue;
            const float a = luminance(text->GetColor()), b = luminance(plate->GetColor());
            const float ratio = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
            if (ratio < 1.6f) out.push_back(Path(o) + " (" + std::to_string(ratio) + ")");
        }
        return out;
    }

    static bool Under(const GameObject* o, const GameObject* root)
    {
        return !root || o == root || o->GetTransform()->IsChildOf(root->GetTransform());
    }

    static std::set<const GameObject*> SteeringPads()
    {
        std::set<const GameObject*> pads;
        for (engine::Component* c : engine::FindObjectsOfTypeName("MobileButtonDirHandle", true)) {
            auto* h = dynamic_cast<MobileButtonDirHandle*>(c);
            for (const auto& r : {h->addButton, h->subButton})
                if (r) pads.insert(r.Get());
        }
        return pads;
    }

    struct Box {
        const GameObject* object;
        float x0, y0, x1, y1;
    };

    // Two boxes that share more than a pixel each way.
    static bool Cover(const Box& p, const Box& q)
    {
        return std::min(p.x1, q.x1) - std::max(p.x0, q.x0) > 1.0f && std::min(p.y1, q.y1) - std::max(p.y0, q.y0) > 1.0f;
    }

    static Box BoxOf(const GameObject* o)
    {
        auto* rt = engine::RectTransform::Of(o->GetTransform());
        const auto c = rt->GetWorldCorners();
        Box b{o, c[0].x, c[0].y, c[0].x, c[0].y};
        for (const auto& p : c) {
            b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
            b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
        }
        return b;
    }

    static bool Scales(const GameObject* o)
    {
        for (engine::Transform* t = o->GetTransform(); t; t = t->GetParent())
            if (auto* scaler = t->GetGameObject()->GetComponent<engine::CanvasScaler>();
                scaler && scaler->uiScaleMode == engine::ScaleMode::ScaleWithScreenSize)
                return true;
        return false;
    }

    // Hidden: inactive, or shrunk to nothing (the tweens hide panels by scale).
    static bool Hidden(const GameObject* o)
    {
        const engine::Vector3 scale = o->GetTransform()->GetLocalScale();
        return !o->ActiveSelf() || scale.x == 0.0f || scale.y == 0.0f;
    }

    // Pairs of controls of one canvas whose rectangles overlap, among the controls shown now and,
    // one hidden object at a time shown for the check, among those it holds (a panel, a layout).
    // With `root`, only the controls under it; with `scalingOnly`, only those on canvases that scale
    // with the screen (the level's HUD and controls, the promotion windows): the menu and the garage
    // keep a constant pixel size and are laid out for screens 1280 wide and more.
    static std::vector<std::string> Overlaps(const GameObject* root = nullptr, bool scalingOnly = false)
    {
        const auto pads = SteeringPads();
        // Controls by the one hidden object that keeps them from showing (none: shown now); a control
        // behind two hidden objects is left to the check of the outer one's own contents.
        std::map<GameObject*, std::vector<const GameObject*>> groups;
        for (engine::Component* c : engine::FindObjectsOfTypeName("RectTransform", true)) {
            GameObject* o = c->GetGameObject();
            if (!IsControl(o, pads) || !Under(o, root)) continue;
            if (scalingOnly && !Scales(o)) continue;
            GameObject* gate = nullptr;
            int hidden = 0;
            for (engine::Transform* t = o->GetTransform(); t; t = t->GetParent())
                if (Hidden(t->GetGameObject())) ++hidden, gate = t->GetGameObject();
            if (hidden <= 1) groups[gate].push_back(o);
        }
        std::vector<std::string> out;
        for (auto& [gate, controls] : groups) {
            const bool wasActive = gate && gate->ActiveSelf();
            const engine::Vector3 scale = gate ? gate->GetTransform()->GetLocalScale() : engine::Vector3();
            if (gate) {
                gate->GetTransform()->SetLocalScale(engine::Vector3(1, 1, 1));
                gate->SetActive(true);
            }
            engine::Canvas::ForceUpdateCanvases();
            for (size_t i = 0; i < controls.size(); ++i) {
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const GameObject* a = controls[i];
                    const GameObject* b = controls[j];
                    if (CanvasOf(a) != CanvasOf(b)) continue;
                    if (a->GetTransform()->IsChildOf(b->GetTransform()) ||
                        b->GetTransform()->IsChildOf(a->GetTransform()))
                        continue;
                    if (Cover(BoxOf(a), BoxOf(b))) out.push_back(Path(a) + " and " + Path(b));
                }
            }
            if (gate) {
                gate->SetActive(wasActive);
                gate->GetTransform()->SetLocalScale(scale);
            }
        }
        return out;
    }

    int Lines(std::string_view text) const
    {
        int n = 0;
        for (const auto& e : log.Entries())
            if (e.message.find(text) != std::string::npos) ++n;
        return n;
    }

    engine::InputScriptRunner* Runner() { return Eng().GetSystem<engine::InputScriptRunner>(); }
    // A player waits for an open advertisement to close before tapping what it covers.
    void Tap(const std::string& path, int frames = 30)
    {
        testing_support::WaitOutOpenAd([this] { Step(1, 0.02); });
        Runner()->Run(engine::InputScript().Tap(path));
        Step(frames, 0.02);
    }
    void Seconds(double s) { Step(int(s / 0.02), 0.02); }

    void OpenLevel(int level)
    {
        GameConfiguration::ChangeGameMode(GameMode::Normal);
        ModeInfo::GetSington()->SetIsInFreeMode(false);
        User().Set_nowlevel(level);
        TimeManager::Set_scale(1);
        ASSERT_TRUE(Rt().Scenes().LoadScene("ingame"));
        Seconds(1);
    }
};

TEST_F(ShippedScreensTest, EveryImageShowsAPictureOrALabelAndNoTwoControlsOfACanvasOverlap)
{
    struct Screen {
        int width, height;
    };
    const std::vector<std::string> scenes = Rt().Scenes().BuildList();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(Rt().Scenes().LoadScene(scene));
        Seconds(3);  // the lists fill and the hidden panels' tweens end
        for (const std::string& blank : BlankImages()) ADD_FAILURE() << "blank image " << blank;
        for (const std::string& faint : FaintLabels()) ADD_FAILURE() << "faint label " << faint;
        for (Screen s : {Screen{1280, 720}, Screen{960, 720}}) {
            engine::Screen::SetResolution(s.width, s.height);
            for (const std::string& pair : Overlaps(nullptr, s.width == 960))
                ADD_FAILURE() << s.width << "x" << s.height << ": " << pair;
        }
        engine::Screen::SetResolution(1280, 720);
    }
    // The templates, each on its own under a canvas of the screen's size, as the game places them.
    GameObject* screen = GameObject::CreateWithTransform("TestScreen", "RectTransform");
    screen->AddComponent<engine::Canvas>();
    for (const std::string& path : Templates()) {
        SCOPED_TRACE(path);
        // A template with a canvas of its own is made at the root, as the game makes it.
        GameObject* made = engine::Resources::Instantiate(path, screen->GetTransform());
        if (made && made->GetComponent<engine::Canvas>()) {
            engine::DestroyImmediate(made);
            made = engine::Resources::Instantiate(path);
        }
        if (!made) continue;  // a template made by code only, under a parent it needs
        for (const std::string& blank : BlankImages(made)) ADD_FAILURE() << "blank image " << blank;
        for (const std::string& faint : FaintLabels(made)) ADD_FAILURE() << "faint label " << faint;
        for (Screen s : {Screen{1280, 720}, Screen{960, 720}}) {
            engine::Screen::SetResolution(s.width, s.height);
            for (const std::string& pair : Overlaps(made, s.width == 960))
                ADD_FAILURE() << s.width << "x" << s.height << ": " << pair;
        }
        engine::Screen::SetResolution(1280, 720);
        engine::DestroyImmediate(made);
    }
}

}  // namespace

namespace {

// A question dialog opened in each scene that raises dialogs comes up under the scene's FWindow
// anchor, above everything else that takes taps, and its No answers a tap.
TEST_F(ShippedScreensTest, DialogsComeUpOnTopAndAnswerTaps)
{
    struct Case {
        const char* scene;
        int level;  // for the level scene
    } cases[] = {{"Cover", 0}, {"Garage", 0}, {"ingame", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        if (c.level) {
            OpenLevel(c.level);
        } else {
            ASSERT_TRUE(Rt().Scenes().LoadScene(c.scene));
            Seconds(3);
        }
        InfoWindowsCtrl* dialog =
            InfoWindowsCtrl::AddInfo(GameObject::Create("Caller"), "Question?", "", false, "", false, 0, "");
        ASSERT_NE(dialog, nullptr);
        Step();
        engine::Transform* anchor = dialog->GetGameObject()->GetTransform()->GetParent();
        ASSERT_NE(anchor, nullptr);  // without an anchor the dialog is made outside every canvas
        EXPECT_EQ(anchor->GetGameObject()->GetName(), "FWindow");
        const int order = CanvasOf(dialog->GetGameObject())->GetComponent<engine::Canvas>()->GetEffectiveSortingOrder();
        for (engine::Component* other : engine::FindObjectsOfTypeName("Canvas")) {
            auto* canvas = dynamic_cast<engine::Canvas*>(other);
            if (canvas->GetGameObject() == CanvasOf(dialog->GetGameObject())) continue;
            if (canvas->GetGameObject()->GetName() == "AdScreen") continue;  // the ad network's, over the game
            EXPECT_LE(canvas->GetEffectiveSortingOrder(), order) << Path(canvas->GetGameObject());
        }
        Tap(Path(dialog->GetGameObject()) + "/No");
        EXPECT_EQ(Runner()->FailedSteps(), 0);
        EXPECT_FALSE(InfoWindowsCtrl::sington);
        Relaunch();
        InstallClock();
    }
}

// The garage's not-enough-coins path for each kind of purchase, played by its shipped script from a
// fresh install: every "No" it taps is on a dialog that came up.
TEST_F(ShippedScreensTest, TheGaragesNotEnoughCoinsDialogComesUpForEachPurchase)
{
    ASSERT_TRUE(Rt().Scenes().LoadScene("Spalsh_BVL"));
    auto script =
        engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/garage-not-enough-coins.txt");
    ASSERT_TRUE(bool(script));
    Runner()->Run(std::move(script.value()));
    const int before = User().money();
    for (int i = 0; i < 3000 && Runner()->IsRunning(); ++i) Step(1, 0.02);
    EXPECT_FALSE(Runner()->IsRunning());
    EXPECT_EQ(Rt().Scenes().GetActiveScene().name, "Garage");
    EXPECT_EQ(before, 500);
    EXPECT_EQ(Runner()->FailedSteps(), 0);
    EXPECT_EQ(User().money(), 0);  // a paint (200) and an upgrade (300) bought, nothing else
}

// The garage's settings, shop and driver cards played by their shipped script from a fresh install:
// every tap finds what it aims at, and the card paged to shows its driver's portrait.
TEST_F(ShippedScreensTest, TheGaragesPanelsScriptReachesEachPanelAndADriversPortrait)
{
    ASSERT_TRUE(Rt().Scenes().LoadScene("Spalsh_BVL"));
    auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/garage-panels.txt");
    ASSERT_TRUE(bool(script));
    Runner()->Run(std::move(script.value()));
    for (int i = 0; i < 2000 && Runner()->IsRunning(); ++i) Step(1, 0.02);
    EXPECT_FALSE(Runner()->IsRunning());
    EXPECT_EQ(Runner()->FailedSteps(), 0);
    GameObject* head = GameObject::Find("Canvas/DriversPanel/Card/Head");
    ASSERT_NE(head, nullptr);
    auto sprite = head->GetComponent<engine::Image>()->GetSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->path.rfind("Icon/Head/", 0), 0u) << sprite->path;
}

// The flash in the level: a recovery blacks the screen out without the "no live black screen"
// fallback, and a flash under way at time scale 0 holds its change until time runs again, with the
// pause panel drawn above it.
TEST_F(ShippedScreensTest, TheLevelsBlackFlashRunsForARecoveryAndWaitsOutAPause)
{
    OpenLevel(1);
    Tap("HUD/Buttons/Recover", 5);
    auto* flash = GameObject::Find("HUD/BlackScreen");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->GetComponent<engine::Image>()->IsEnabled());
    Seconds(2);
    EXPECT_FALSE(flash->GetComponent<engine::Image>()->IsEnabled());
    EXPECT_EQ(Lines("no live black screen"), 0);

    int changes = 0;
    BlackScreen::PlayBlack([&] { ++changes; }, 1.0f);
    TimeManager::Set_scale(0);
    Seconds(2);
    EXPECT_EQ(changes, 0);
    const int flashOrder = flash->GetComponent<engine::Canvas>()->GetEffectiveSortingOrder();
    engine::Transform* pause = GameObject::Find("HUD")->GetTransform()->Find("PausePanel");  // hidden now
    ASSERT_NE(pause, nullptr);
    EXPECT_GT(pause->GetGameObject()->GetComponent<engine::Canvas>()->sortingOrder, flashOrder);
    TimeManager::Set_scale(1);
    Seconds(1);
    EXPECT_EQ(changes, 1);
}

// The vehicle hub's switch in the vehicle test scene flashes too.
TEST_F(ShippedScreensTest, TheVehicleSwitchFlashes)
{
    ASSERT_TRUE(Rt().Scenes().LoadScene("VehicleTest"));
    Seconds(1);
    Tap("HubButtons/ToHelicopter", 5);
    EXPECT_TRUE(GameObject::Find("Flash/BlackScreen")->GetComponent<engine::Image>()->IsEnabled());
    Seconds(2);
    EXPECT_EQ(Lines("no live black screen"), 0);
}

// The HUD shows the way to the task in hand: the minimap marks the vehicle in use and the task's
// bay (one vehicle mark after a switch), and the distance text counts the metres to it.
TEST_F(ShippedScreensTest, TheHudShowsTheVehicleAndTheWayToTheTask)
{
    auto marks = [] {
        int player = 0, other = 0;
        for (const auto& p : MiniMap::single->points) {
            if (!p) continue;
            ++(p->type == MiniMapPoint::MiniPointType::Player ? player : other);
            EXPECT_TRUE(p->inMiniMapUI);
        }
        return std::pair{player, other};
    };
    OpenLevel(7);  // a car level that changes to the helicopter
    ASSERT_TRUE(MiniMap::single);
    EXPECT_EQ(marks().first, 1);
    EXPECT_EQ(marks().second, 1);  // the first bay
    DriveCarChange::single()->ChangeUserDrive(DriveType::plane);
    Seconds(2);
    EXPECT_EQ(marks().first, 1);

    Relaunch();
    InstallClock();
    OpenLevel(1);  // the bay 25 units ahead of the car
    auto* distance = GameObject::Find("HUD/Gauges/Distance")->GetComponent<engine::Text>();
    EXPECT_EQ(distance->GetText(), "25M");
}

// The driving, flight and ride controls sit on canvases of their own over the HUD: none of their
// pads may cover the HUD's gauges, buttons, texts or minimap, or another canvas's pads shown with
// them, on a wide screen and at 4:3; and a finger on the middle of each pad reaches that pad.
TEST_F(ShippedScreensTest, TheDrivingFlightAndRideControlsLeaveTheHudFree)
{
    const std::vector<std::string> hud{"HUD/Gauges",          "HUD/Buttons/Pause",     "HUD/Buttons/Camera",
                                       "HUD/Buttons/Recover", "HUD/ProMode/TimePlate", "HUD/ProMode/PatientsPlate",
                                       "HUD/MiniMap",         "HUD/FreeMode",          "HUD/OilPanel"};
    // The shown images under `root` other than the root itself.
    auto pads = [](const char* root) {
        std::vector<GameObject*> out;
        GameObject* r = GameObject::Find(root);
        for (engine::Component* c : engine::FindObjectsOfTypeName("Image", false)) {
            GameObject* pad = c->GetGameObject();
            if (r && pad != r && pad->ActiveInHierarchy() && Under(pad, r)) out.push_back(pad);
        }
        return out;
    };
    auto covered = [&](const char* controlsRoot, const char* otherControls) {
        std::vector<std::string> out;
        GameObject* root = GameObject::Find(controlsRoot);
        if (!root || !root->ActiveInHierarchy()) {
            out.push_back(std::string(controlsRoot) + " not shown");
            return out;
        }
        engine::Canvas::ForceUpdateCanvases();
        std::vector<GameObject*> others;
        for (const std::string& path : hud)
            if (GameObject* h = GameObject::Find(path); h && h->ActiveInHierarchy()) others.push_back(h);
        if (otherControls)
            for (GameObject* o : pads(otherControls)) others.push_back(o);
        for (GameObject* pad : pads(controlsRoot)) {
            const Box p = BoxOf(pad);
            if (pad->GetComponent<engine::Image>()->raycastTarget) {
                const auto hits =
                    engine::EventSystem::Current()->RaycastAll(engine::Vector2((p.x0 + p.x1) / 2, (p.y0 + p.y1) / 2));
                if (hits.empty() || !Under(hits[0].gameObject.Get(), pad))
                    out.push_back(Path(pad) + " under " + (hits.empty() ? "nothing" : Path(hits[0].gameObject.Get())));
            }
            for (GameObject* h : others)
                if (Cover(p, BoxOf(h))) out.push_back(Path(pad) + " over " + Path(h));
        }
        return out;
    };
    auto check = [&](const char* controlsRoot, const char* otherControls = nullptr) {
        for (int width : {1280, 960}) {
            engine::Screen::SetResolution(width, 720);
            for (const std::string& pair : covered(controlsRoot, otherControls)) ADD_FAILURE() << width << ": " << pair;
        }
        engine::Screen::SetResolution(1280, 720);
    };
    OpenLevel(7);  // a car level that changes to the helicopter
    check("MobileCarControl");
    DriveCarChange::single()->ChangeUserDrive(DriveType::plane);
    Seconds(2);
    check("PlaneControls");

    Relaunch();
    InstallClock();
    GameConfiguration::ChangeGameMode(GameMode::Treasure_hunt);
    ModeInfo::GetSington()->SetIsInFreeMode(true);
    ASSERT_TRUE(Rt().Scenes().LoadScene("ingame"));
    Seconds(1);
    check("MobileCarControl");
    check("TractorControls", "MobileCarControl");
}

// What a level shows beside its HUD while it is played (the stunt levels' picture, the hints given
// on the way) covers none of the HUD's gauges, buttons, texts or minimap, on a wide screen and at 4:3.
TEST_F(ShippedScreensTest, TheLevelsPicturesAndHintsLeaveTheHudFree)
{
    const std::vector<std::string> hud{
        "HUD/Gauges", "HUD/Buttons", "HUD/ProMode/TimePlate", "HUD/ProMode/PatientsPlate", "HUD/ProMode/TimeShort",
        "HUD/MiniMap"};
    auto check = [&](GameObject* shown) {
        ASSERT_NE(shown, nullptr);
        for (int width : {1280, 960}) {
            engine::Screen::SetResolution(width, 720);
            engine::Canvas::ForceUpdateCanvases();
            std::vector<GameObject*> pieces;  // every shown graphic of the HUD's parts
            for (const std::string& path : hud) {
                GameObject* h = GameObject::Find(path);
                if (!h || !h->ActiveInHierarchy()) continue;
                for (engine::Component* c : engine::FindObjectsOfTypeName("Graphic", false))
                    if (c->GetGameObject()->ActiveInHierarchy() && Under(c->GetGameObject(), h))
                        pieces.push_back(c->GetGameObject());
            }
            for (engine::Component* c : engine::FindObjectsOfTypeName("Image", false)) {
                GameObject* part = c->GetGameObject();
                if (!part->ActiveInHierarchy() || !Under(part, shown) || part->GetComponent<engine::Canvas>()) continue;
                const Box p = BoxOf(part);
                for (GameObject* piece : pieces)
                    if (Cover(p, BoxOf(piece))) ADD_FAILURE() << width << ": " << Path(part) << " over " << Path(piece);
            }
        }
        engine::Screen::SetResolution(1280, 720);
    };
    OpenLevel(25);  // a stunt level
    const auto loaders = engine::FindObjectsOfTypeName("StuntImageLoader", false);
    ASSERT_EQ(loaders.size(), 1u);
    check(loaders[0]->GetGameObject());
    for (const char* hint : {"Props/ArrowTipCard", "Props/FireButtonCard"}) {
        SCOPED_TRACE(hint);
        GameObject* card = engine::Resources::Instantiate(hint);
        Step();
        check(card);
        engine::DestroyImmediate(card);
    }
}

// The settings page's control choice is stored and shapes the next level's car controls.
TEST_F(ShippedScreensTest, TheControlLayoutChosenInTheSettingsReachesTheNextLevel)
{
    ASSERT_TRUE(Rt().Scenes().LoadScene("Cover"));
    Seconds(12);
    Tap("Canvas/Setting");
    Tap("Canvas/SettingPanel/Controls/Tilt");
    EXPECT_EQ(Store().GetInt("CtrlType", 0), 1);
    engine::Transform* choices = GameObject::Find("Canvas/SettingPanel/Controls")->GetTransform();
    EXPECT_TRUE(choices->Find("Tilt/Yes")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(choices->Find("Arrows/Yes")->GetGameObject()->ActiveSelf());
    OpenLevel(1);
    GameObject* controls = GameObject::Find("MobileCarControl");
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(controls->GetTransform()->Find("Layout2")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(controls->GetTransform()->Find("Layout1")->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Runner()->FailedSteps(), 0);
}

// The menu's "?" opens the help scene, which says how to play and leads back.
TEST_F(ShippedScreensTest, TheMenusHelpButtonOpensTheHelpScreen)
{
    ASSERT_TRUE(Rt().Scenes().LoadScene("Cover"));
    Seconds(12);
    Tap("Canvas/Help");
    Seconds(3);
    ASSERT_EQ(Rt().Scenes().GetActiveScene().name, "Help");
    EXPECT_EQ(GameObject::Find("Canvas/Sheet/Title")->GetComponent<engine::Text>()->GetText(), "HOW TO PLAY");
    EXPECT_NE(GameObject::Find("Canvas/Sheet/Row2/Text")->GetComponent<engine::Text>()->GetText().find("pedal"),
              std::string::npos);
    Tap("Canvas/Back");
    Seconds(3);
    EXPECT_EQ(Rt().Scenes().GetActiveScene().name, "Cover");
    EXPECT_EQ(Runner()->FailedSteps(), 0);
}

// The exit dialog's more-games button counts its tap, asks for the maker's games and closes.
TEST_F(ShippedScreensTest, TheExitDialogsMoreGamesButtonReachesTheMoreGames)
{
    ASSERT_TRUE(Rt().Scenes().LoadScene("Cover"));
    Seconds(12);
    Runner()->Run(engine::InputScript().Key(engine::KeyCode::Escape));
    Seconds(1);
    GameObject* dialog = GameObject::Find("ExitGame");
    ASSERT_NE(dialog, nullptr);
    const std::string counter = dialog->GetComponent<ExitGame>()->menuAnalyticsName + " moregames tap times {0}";
    Tap("ExitGame/MoreGames");
    EXPECT_EQ(GameObject::Find("ExitGame"), nullptr);
    EXPECT_EQ(Store().GetInt(counter, 0), 1);
    // No promoted games from the service here: the maker's store page stands in for the window.
    EXPECT_EQ(Lines("Publisher Page"), 1);
    EXPECT_EQ(Runner()->FailedSteps(), 0);
}

}  // namespace

namespace {

// The rescue levels' scenes (the stretcher, the ladder, the change to the helicopter) play their
// flash: no run of their shipped scripts falls back to the "no live black screen" line.
TEST_F(ShippedScreensTest, TheRescueScenesPlayTheirFlash)
{
    struct Case {
        int level;
        const char* script;
    } cases[] = {{9, "level9.txt"}, {16, "level16.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        OpenLevel(c.level);
        auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/" + c.script);
        ASSERT_TRUE(bool(script));
        Runner()->Run(std::move(script.value()));
        for (int i = 0; i < 2500 && Runner()->IsRunning(); ++i) Step(1, 0.02);
        EXPECT_EQ(Runner()->FailedSteps(), 0);
        EXPECT_EQ(Lines("no live black screen"), 0);
        Relaunch();
        InstallClock();
    }
}

// Relative luminance of a colour (sRGB), for contrast ratios.
float Luminance(engine::Color c)
{
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The HUD's texts read at 1280x720: large, and on a plate dark enough against their colour (a
// contrast ratio of 4.5 or more, the plate taken as opaque).
TEST_F(ShippedScreensTest, TheHudTextsAreLargeOnDarkPlates)
{
    OpenLevel(1);
    const char* texts[] = {"HUD/Gauges/Speed",
                           "HUD/Gauges/Height",
                           "HUD/Gauges/Distance",
                           "HUD/ProMode/TimePlate/Time",
                           "HUD/ProMode/PatientsPlate/Patients",
                           "HUD/OilPanel/Percent"};
    GameObject* hud = GameObject::Find("HUD");
    ASSERT_NE(hud, nullptr);
    for (const char* path : texts) {
        SCOPED_TRACE(path);
        engine::Transform* t = hud->GetTransform()->Find(std::string(path).substr(4));
        ASSERT_NE(t, nullptr);
        auto* text = t->GetGameObject()->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_GE(text->fontSize, 24);
        const engine::Image* plate = t->GetParent()->GetGameObject()->GetComponent<engine::Image>();
        ASSERT_NE(plate, nullptr);
        const float light = Luminance(text->GetColor()), dark = Luminance(plate->GetColor());
        EXPECT_GE((std::max(light, dark) + 0.05f) / (std::min(light, dark) + 0.05f), 4.5f);
    }
}

}  // namespace
