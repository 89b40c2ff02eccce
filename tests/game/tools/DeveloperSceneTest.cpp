/*
 * Plays the shipped input script against the shipped developer scene and then inspects what each
 * piece was left showing. The test loads the scene, hands the script to the InputScriptRunner and
 * steps the engine until the script's closing line appears in the log. After that it reads the
 * state of UI pieces and tools through Get, and counts log lines through Lines. The expected
 * values are end states of the whole script, so changing the script or the scene can mean changing
 * them too.
 */
#include <cmath>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/tools/DemoScript1.h"
#include "game/tools/GameObjectSelector.h"
#include "game/tools/GetColorTool.h"
#include "game/tools/MoverTest.h"
#include "game/tools/Player.h"
#include "game/ui/ChangeImage.h"
#include "game/ui/PagePoint1.h"
#include "game/ui/ScrollRectAdjust.h"
#include "game/ui/SelectType1.h"
#include "game/ui/TweenSaver.h"
#include "game/ui/UITween.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/WheelColiiderEnter.h"
#include "tests/support/EngineFixture.h"

namespace {

class DeveloperSceneTest : public testing_support::EngineTest {
protected:
    // Uses the game's real content folder, since the scene and script under test are the shipped
    // ones.
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
    /// The T on the object at `path`; a failure names the path when there is none.
    template <class T>
    T* Get(const std::string& path)
    {
        // A missing object and a missing component are both recorded as a failure and returned as
        // null. Callers test the pointer and go on, so one absent piece does not hide the results
        // of the others.
        engine::GameObject* go = engine::GameObject::Find(path);
        T* found = go ? go->GetComponent<T>() : nullptr;
        if (!found) ADD_FAILURE() << "nothing at " << path;
        return found;
    }

    int Lines(const std::string& text) const
    {
        // Counts log entries containing the text, so an entry that holds it twice still adds one.
        int n = 0;
        for (const auto& e : log.Entries()) n += e.message.find(text) != std::string::npos;
        return n;
    }
};

// The developer scene comes after the game's scenes, and its script reaches every piece and tool.
TEST_F(DeveloperSceneTest, ShippedScriptPressesEveryPieceAndTool)
{
    auto& scenes = Rt().Scenes();
    EXPECT_GT(scenes.BuildIndexOf("DeveloperScene"), scenes.BuildIndexOf("Loading"));
    ASSERT_TRUE(scenes.LoadScene("DeveloperScene"));
    Step(2);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f) << "the tip freezes the game at once";
    auto* rotating = Get<engine::Text>("DevCanvas/RotatingText");
    ASSERT_NE(rotating, nullptr);
    // Kept for the failure message further down, where it shows which text was stuck if no second
    // one appeared.
    const std::string firstText = rotating->GetText();
    auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/developer.txt");
    ASSERT_TRUE(bool(script));
    auto* runner = Eng().GetSystem<engine::InputScriptRunner>();
    runner->Run(std::move(script.value()));
    std::set<std::string> rotated;
    // Steps of 0.02 s make 50 to the second, so 30 * 50 caps the wait at 30 s of stepped time if
    // the script gets stuck. The rotating text is sampled on each step because the final state
    // alone could not show that it had changed.
    for (int i = 0; i < 30 * 50 && !log.Contains("developer scene pressed"); ++i) {
        Step(1, 0.02);
        rotated.insert(rotating->GetText());
    }
    EXPECT_EQ(runner->FailedSteps(), 0);
    // Stops here if the script did not finish, as the checks below describe the state after its
    // last step.
    ASSERT_TRUE(log.Contains("developer scene pressed"));

    // Any error outside the expected ones fails the test. Searching with rfind from position 0
    // matches a prefix, whereas find accepts the text anywhere in the message.
    for (const auto& e : log.Entries()) {
        // The analytics name list is written as errors on purpose; the promotion service is not reachable here.
        // The retired house-ad banner reports itself, and the analytics hold-back its early event.
        if (e.level != engine::LogLevel::Error || e.message.find("\xEF\xBC\x9A") != std::string::npos ||
            e.message.rfind("RequestPromot", 0) == 0 || e.message.rfind("houseadnew should be delete", 0) == 0 ||
            e.message.find("too early") != std::string::npos)
            continue;
        ADD_FAILURE() << e.message;
    }

    // UI pieces.
    EXPECT_EQ(engine::GameObject::Find("DevCanvas/FreezeTip"), nullptr);
    // The tip set the time scale to 0 when the scene opened; once it is gone, time has to run
    // again.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_GE(rotated.size(), 2u) << firstText;
    if (auto* caption = Get<engine::Text>("DevCanvas/TipCaption")) {
        EXPECT_FALSE(caption->GetText().empty());
    }
    if (engine::GameObject* sound = engine::GameObject::Find("DevCanvas/SoundSwitch")) {  // switched off
        // Children are looked up through the parent's transform, because one of the two is
        // inactive here and its state still has to be read.
        EXPECT_FALSE(sound->GetTransform()->Find("On")->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(sound->GetTransform()->Find("Off")->GetGameObject()->ActiveSelf());
    } else {
        ADD_FAILURE() << "no sound switch";
    }
    EXPECT_EQ(engine::PlatformServices::Current()->ClipboardText(), "support@brimvale.example");
    EXPECT_EQ(engine::GameObject::Find("InfoContact"), nullptr) << "the contact panel opened and closed";
    if (auto* saver = Get<TweenSaver>("DevCanvas/SlidePanel")) {
        // Compares identity: the saver must refer to the very tween on its own object.
        EXPECT_EQ(saver->tween.Get(), Get<UITween>("DevCanvas/SlidePanel"));
    }

    if (auto* news = Get<ScrollRectAdjust>("DevCanvas/News")) {
        EXPECT_GT(news->contentVerticalPositionRange.y - news->contentVerticalPositionRange.x, 0.0f)
            << "measured the list against its view";
    }
    if (auto* pages = Get<SelectType1>("DevCanvas/Pages")) {
        EXPECT_EQ(pages->nowPage, 1) << "dragged one page on";
    }
    if (auto* dots = Get<PagePoint1>("DevCanvas/PageDots")) {
        EXPECT_EQ(dots->points.size(), 3u);
    }
    if (auto* choice = Get<ChangeImage>("DevCanvas/Choice")) {
        EXPECT_TRUE(choice->isActivate);
    }

    // Developer tools.
    if (auto* search = Get<DemoScript1>("ComponentSearch")) {
        EXPECT_EQ(search->list.size(), 1u);
    }
    if (auto* picker = Get<GetColorTool>("ColorPicker")) {
        EXPECT_FALSE(picker->colors.empty());
    }
    if (auto* paths = Get<engine::InputField>("DevCanvas/PathInfoText")) {
        EXPECT_NE(paths->GetText().find("CachesDir"), std::string::npos);
    }
    // At least one line is enough here, so names can be added to the list without touching this
    // test.
    EXPECT_GE(Lines("\xEF\xBC\x9A"), 1) << "analytics names, each with a full-width colon";
    if (auto* box = Get<engine::Text>("MessageBox/MessageBoxRoot/Message")) {
        EXPECT_EQ(box->GetText(), "You just give up!");
    }
    if (auto* walker = Get<Player>("Walker")) {
        EXPECT_GT(walker->GetTransform()->GetPosition().z, 20.5f) << "walked forward";
        EXPECT_EQ(walker->state, 0) << "and stopped when the pedals were let go";
    }
    if (auto* filter = Get<GameObjectSelector>("TextSearch")) {
        EXPECT_FALSE(filter->results.empty());
        // The results are weak references that may have lost their object since the search, so
        // each is resolved before its name is read.
        for (const auto& found : filter->results) {
            if (engine::Component* c = found.Get()) {
                EXPECT_NE(c->GetGameObject()->GetName().find("Label"), std::string::npos);
            }
        }
    }
    if (auto* buggy = Get<VehicleController>("Buggy")) {
        const engine::Vector3 at = buggy->GetTransform()->GetPosition();
        // Adds the distances along x and z from the point (40, 20), so driving in either direction
        // counts. With x at 40.2 and z at 20.4 the sum is 0.6, which passes.
        EXPECT_GT(std::fabs(at.z - 20.0f) + std::fabs(at.x - 40.0f), 0.5f) << "driven while ridden";
        EXPECT_FALSE(buggy->isCanUse) << "and left";
    }
    if (auto* wheel = Get<WheelColiiderEnter>("Buggy/Wheel0")) {
        EXPECT_TRUE(wheel->hasHit);
    }
    engine::GameObject* model = engine::GameObject::Find("Buggy/Model0");
    engine::GameObject* wheelGo = engine::GameObject::Find("Buggy/Wheel0");
    // Both pointers are dereferenced next, so a missing object has to end the test here.
    ASSERT_TRUE(model && wheelGo);
    // The gap is measured between world positions and allows a thousandth of a unit for rounding.
    const engine::Vector3 gap = model->GetTransform()->GetPosition() - wheelGo->GetTransform()->GetPosition();
    EXPECT_LT(gap.Magnitude(), 1e-3f) << "the wheel model follows its collider";
    if (auto* mover = Get<MoverTest>("Mover")) {
        EXPECT_GT(mover->index, 0);
    }
    // Exactly one line each: a second would mean that the action ran twice.
    EXPECT_EQ(Lines("hhhhhh"), 1);
    EXPECT_EQ(Lines("houseadnew should be delete"), 1);
    EXPECT_EQ(engine::GameObject::Find("houseadnew"), nullptr) << "switched itself off";
    if (auto* fps = Get<engine::Text>("DevCanvas/Fps")) {
        EXPECT_NE(fps->GetText().find(" FPS"), std::string::npos);
    }
}

}  // namespace
