#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineTest {
protected:
    InputSystem& In() { return *InputSystem::Current(); }
};

// Reads the input during Update, as game behaviours do.
class KeyReader : public Behaviour {
public:
    void Update() override
    {
        downs += Input::GetKeyDown(KeyCode::Escape);
        held += Input::GetKey(KeyCode::Escape);
        ups += Input::GetKeyUp(KeyCode::Escape);
    }
    int downs = 0, held = 0, ups = 0;
};

TEST_F(InputTest, KeysReadDownHeldAndUpOnTheirFrames)
{
    Eng().Types().Register<KeyReader, Behaviour>("KeyReader");
    auto* reader = GameObject::Create("Reader")->AddComponent<KeyReader>();
    Step();
    In().FeedKeyDown(KeyCode::Escape);
    Step();
    EXPECT_EQ(reader->downs, 1);
    EXPECT_EQ(reader->held, 1);
    Step(2);
    EXPECT_EQ(reader->downs, 1);
    EXPECT_EQ(reader->held, 3);
    In().FeedKeyUp(KeyCode::Escape);
    Step();
    EXPECT_EQ(reader->ups, 1);
    EXPECT_EQ(reader->held, 3);

    // Down and up fed in one frame: down this frame, up the next, so neither is lost.
    In().FeedKeyDown(KeyCode::Escape);
    In().FeedKeyUp(KeyCode::Escape);
    Step();
    EXPECT_EQ(reader->downs, 2);
    EXPECT_EQ(reader->ups, 1);
    Step();
    EXPECT_EQ(reader->ups, 2);
    EXPECT_FALSE(Input::GetKey("escape"));
    EXPECT_EQ(KeyCodeFromName("back"), KeyCode::Escape);

    // Quiet for a while, then pressed again, with a second key held across the frames.
    In().FeedKeyDown(KeyCode::Space);
    Step(3);
    In().FeedKeyDown(KeyCode::Escape);
    Step();
    EXPECT_EQ(reader->downs, 3);
    EXPECT_TRUE(Input::GetKey("escape"));
    EXPECT_TRUE(Input::GetKey("space"));
    In().FeedKeyUp(KeyCode::Escape);
    Step();
    EXPECT_EQ(reader->ups, 3);
    EXPECT_TRUE(Input::GetKey("space"));
}

TEST_F(InputTest, TouchesHavePhasesAndDriveTheMouse)
{
    In().FeedTouchDown(4, {100, 200});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 200));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    In().FeedTouchMove(4, {130, 200});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 0));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Step();
    In().FeedTouchUp(4, {130, 200});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A second finger does not move the mouse.
    In().FeedTouchDown(0, {10, 10});
    In().FeedTouchDown(1, {500, 500});
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 10));
}

TEST_F(InputTest, NamedAxesComeFromTheSettingsAndUnknownNamesAreReported)
{
    EXPECT_TRUE(Input::IsAxisDefined("Horizontal"));
    EXPECT_TRUE(Input::IsAxisDefined("Mouse ScrollWheel"));
    EXPECT_FALSE(Input::IsAxisDefined("LeftVertical"));
    EXPECT_EQ(Input::GetAxis("LeftVertical"), 0.0f);
    EXPECT_EQ(Input::GetAxis("LeftVertical"), 0.0f);
    EXPECT_TRUE(log.Contains("Input axis LeftVertical is not set up.", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);  // once per name

    In().FeedKeyDown(KeyCode::RightArrow);
    Step(1, 0.1);  // sensitivity 3: 0.3 per 0.1 s
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Step(5, 0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-4f);
    In().FeedKeyUp(KeyCode::RightArrow);
    In().FeedKeyDown(KeyCode::A);  // snap: the opposite key jumps to 0 first
    Step(1, 0.1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-4f);
    EXPECT_TRUE(Input::GetButton("Jump") == false);
    In().FeedKeyDown(KeyCode::Space);  // read between frames: what the next frame will see
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Step();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));

    // Made whole in one go: GCC 12 at -O3 takes the short strings assigned into a default-made axis
    // for read before they are written (-Wmaybe-uninitialized).
    const InputAxis lift{.name = "LeftVertical",
                         .descriptiveName = {},
                         .negativeButton = "down",
                         .positiveButton = "up",
                         .altNegativeButton = {},
                         .altPositiveButton = {}};
    In().SetAxes({lift});
    EXPECT_TRUE(Input::IsAxisDefined("LeftVertical"));
    EXPECT_FALSE(Input::IsAxisDefined("Horizontal"));
    In().SetAxisOverride("LeftVertical", -0.5f);
    EXPECT_EQ(Input::GetAxis("LeftVertical"), -0.5f);
}

TEST_F(InputTest, VirtualAxisRegistriesAreSeparate)
{
    VirtualAxisRegistry* main = VirtualAxisRegistry::Main();
    VirtualAxisRegistry* second = VirtualAxisRegistry::Second();
    ASSERT_TRUE(main && second);
    auto steering = std::make_shared<VirtualAxis>("Horizontal");
    EXPECT_TRUE(main->RegisterAxis(steering));
    main->SetAxis("Horizontal", 0.75f);
    EXPECT_EQ(main->GetAxis("Horizontal"), 0.75f);
    EXPECT_EQ(main->GetAxis("Horizontal", true), 1.0f);
    EXPECT_FALSE(second->AxisExists("Horizontal"));
    EXPECT_EQ(second->GetAxis("Horizontal"), 0.0f);

    auto tilt = std::make_shared<VirtualAxis>("Horizontal");
    EXPECT_TRUE(second->RegisterAxis(tilt));
    tilt->Update(1.4f);  // tilt is not clamped
    EXPECT_EQ(second->GetAxis("Horizontal"), 1.4f);
    EXPECT_EQ(main->GetAxis("Horizontal"), 0.75f);

    EXPECT_FALSE(main->RegisterAxis(std::make_shared<VirtualAxis>("Horizontal")));
    EXPECT_TRUE(log.Contains("already a virtual axis named Horizontal", LogLevel::Error));
    main->UnregisterAxis("Horizontal");
    EXPECT_EQ(main->GetAxis("Horizontal"), 0.0f);
    main->SetAxis("Horizontal", 1);  // writing an unregistered axis is reported
    EXPECT_TRUE(log.Contains("virtual axis Horizontal is not registered (main registry)", LogLevel::Error));
    EXPECT_EQ(second->GetAxis("Horizontal"), 1.4f);

    auto handbrake = std::make_shared<VirtualButton>("Jump");
    main->RegisterButton(handbrake);
    main->SetButtonDown("Jump");
    EXPECT_TRUE(main->GetButton("Jump"));
    Step();
    EXPECT_TRUE(main->GetButtonDown("Jump"));
    Step();
    EXPECT_FALSE(main->GetButtonDown("Jump"));
    EXPECT_FALSE(second->GetButton("Jump"));

    // What a car reads: an axis's value, else a held button as 1, else 0; an axis wins over a button.
    auto brake = std::make_shared<VirtualAxis>("Brake");
    main->RegisterAxis(brake);
    brake->Update(-0.25f);
    main->RegisterButton(std::make_shared<VirtualButton>("Brake"));
    main->SetButtonDown("Brake");
    EXPECT_EQ(main->AxisOrButton("Brake"), -0.25f);
    EXPECT_EQ(main->AxisOrButton("Jump"), 1.0f);
    main->SetButtonUp("Jump");
    EXPECT_EQ(main->AxisOrButton("Jump"), 0.0f);
    EXPECT_EQ(main->AxisOrButton("Nothing"), 0.0f);
}

// A reader's memo must give what a fresh lookup gives after every change of the lists since it
// was taken, and must not carry one registry's answer to another.
TEST(VirtualAxisMemoTest, AMemoReadsWhatAFreshLookupReadsAfterEachChange)
{
    struct Case {
        const char* what;
        void (*change)(VirtualAxisRegistry& reg);
    };
    const Case cases[] = {
        {"nothing changed", [](VirtualAxisRegistry&) {}},
        {"an axis of the name registered over the button",
         [](VirtualAxisRegistry& reg) {
             auto a = std::make_shared<VirtualAxis>("Jump");
             a->Update(0.5f);
             reg.RegisterAxis(a);
         }},
        {"the button unregistered", [](VirtualAxisRegistry& reg) { reg.UnregisterButton("Jump"); }},
        {"the button unregistered and another made under the name",
         [](VirtualAxisRegistry& reg) {
             reg.UnregisterButton("Jump");
             reg.RegisterButton(std::make_shared<VirtualButton>("Jump"));
         }},
        {"an axis acquired under the name", [](VirtualAxisRegistry& reg) { reg.AcquireAxis("Jump")->Update(-1.0f); }},
        {"everything cleared", [](VirtualAxisRegistry& reg) { reg.Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualAxisRegistry reg, other;
        auto held = std::make_shared<VirtualButton>("Jump");
        reg.RegisterButton(held);
        reg.SetButtonDown("Jump");
        auto steer = std::make_shared<VirtualAxis>("Horizontal");
        reg.RegisterAxis(steer);
        steer->Update(0.25f);
        VirtualAxisRegistry::Memo jump, horizontal;
        ASSERT_EQ(reg.AxisOrButton("Jump", jump), 1.0f);
        ASSERT_EQ(reg.AxisOrButton("Horizontal", horizontal), 0.25f);
        c.change(reg);
        EXPECT_EQ(reg.AxisOrButton("Jump", jump), reg.AxisOrButton("Jump"));
        EXPECT_EQ(reg.GetButton("Jump", jump), reg.GetButton("Jump"));
        EXPECT_EQ(reg.AxisOrButton("Horizontal", horizontal), reg.AxisOrButton("Horizontal"));
        // The same memo on a registry without the names.
        EXPECT_EQ(other.AxisOrButton("Jump", jump), 0.0f);
        EXPECT_FALSE(other.GetButton("Jump", jump));
    }
    // Releasing an acquired axis's last user takes it out of the lists.
    VirtualAxisRegistry reg;
    auto gas = reg.AcquireAxis("Vertical");
    gas->Update(1.0f);
    VirtualAxisRegistry::Memo vertical;
    ASSERT_EQ(reg.AxisOrButton("Vertical", vertical), 1.0f);
    reg.ReleaseAxis(gas);
    EXPECT_EQ(reg.AxisOrButton("Vertical", vertical), 0.0f);
}

// Current() keeps its last answer while one input system lives: one added over it, or one made
// beside it, must not leave it answering with the old one.
TEST_F(InputTest, CurrentFollowsAnInputSystemAddedOverTheFirst)
{
    InputSystem* first = InputSystem::Current();
    ASSERT_EQ(first, Eng().GetSystem<InputSystem>());
    EXPECT_EQ(InputSystem::Current(), first);
    {
        InputSystem beside;  // not in the engine: the engine's answer stands
        EXPECT_EQ(InputSystem::Current(), first);
    }
    auto second = std::make_unique<InputSystem>();
    EXPECT_EQ(InputSystem::Current(), first);  // made but not yet added
    InputSystem* added = Eng().AddSystem(std::move(second));
    EXPECT_EQ(InputSystem::Current(), added);
    EXPECT_EQ(VirtualAxisRegistry::Main(), &added->MainAxes());
}

}  // namespace
