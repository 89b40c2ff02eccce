/*
 * Checks the immediate-mode GUI end to end. Two drawers register themselves in Awake, a frame step
 * runs their OnGUI, and the calls made there are read back as a list of commands from the current
 * GuiSystem. One test checks the order and contents of that list, the other drives a button
 * through the scripted input runner. Registration needs a live component, so both tests add the
 * drawers through GameObjects and step before looking.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiLayout.h"
#include "engine/ui/GuiSystem.h"
#include "engine/ui/IGuiDrawer.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A full-screen fade and a column of test buttons, as the game's overlays and test screens draw.
class FadeOverlay : public Behaviour, public IGuiDrawer {
public:
    void Awake() override { GuiSystem::Register(this); }
    void OnGUI() override
    {
        // The colour is shared Gui state, so it is put back after the draw; otherwise the fade's
        // alpha would tint whatever is drawn next.
        Color old = Gui::GetColor();
        Gui::SetColor(Color(1, 1, 1, alpha));
        Gui::DrawTexture(Rect(0, 0, float(Screen::Width()), float(Screen::Height())), texture);
        Gui::SetColor(old);
    }
    float alpha = 0.5f;
    std::shared_ptr<Asset> texture = std::make_shared<Asset>();
};

class TestMenu : public Behaviour, public IGuiDrawer {
public:
    void Awake() override { GuiSystem::Register(this); }
    int GuiDepth() const override { return depth; }
    void OnGUI() override
    {
        GuiLayout::BeginVertical();
        // Button returns true on the frame its click completes, so a name is pushed once per click
        // and not while the button is held.
        for (const char* name : {"Blizzard", "FastSnow", "Close"})
            if (GuiLayout::Button(name)) clicked.push_back(name);
        GuiLayout::EndVertical();
        Gui::TextArea(Rect(10, 10, 150, 100), "rotation");
    }
    int depth = 0;
    std::vector<std::string> clicked;
};

class GuiTest : public ui_test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Eng().Types().Register<FadeOverlay, Behaviour>("FadeOverlay");
        Eng().Types().Register<TestMenu, Behaviour>("TestMenu");
    }
};

TEST_F(GuiTest, DrawCallsAreKeptAsCommandsInPaintOrder)
{
    auto* fade = GameObject::Create("Fade")->AddComponent<FadeOverlay>();
    auto* menu = GameObject::Create("Menu")->AddComponent<TestMenu>();
    menu->depth = 1;  // below the fade
    Step();
    const auto& cmds = GuiSystem::Current()->Commands();
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].kind, GuiCommand::Kind::Button);  // the deeper drawer is painted first
    EXPECT_EQ(cmds[0].text, "Blizzard");
    // The column starts at y 0, so the second button lies one line and one gap down.
    EXPECT_EQ(cmds[1].rect.y, GuiLayout::kLineHeight + GuiLayout::kSpacing);
    EXPECT_EQ(cmds[3].kind, GuiCommand::Kind::TextArea);
    EXPECT_EQ(cmds[3].rect, Rect(10, 10, 150, 100));
    const GuiCommand& tex = cmds[4];
    EXPECT_EQ(tex.kind, GuiCommand::Kind::Texture);
    EXPECT_EQ(tex.rect, Rect(0, 0, 1920, 1080));
    // The command holds the colour in force at the draw call, although OnGUI restored the old one
    // straight after.
    EXPECT_EQ(tex.color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(tex.texture, fade->texture);
    EXPECT_EQ(tex.owner, "Fade");

    // The list is rebuilt from active drawers, so the fade's single texture command goes: 5 - 1 =
    // 4.
    fade->GetGameObject()->SetActive(false);
    Step();
    EXPECT_EQ(GuiSystem::Current()->Commands().size(), 4u);
    Gui::Label(Rect(0, 0, 1, 1), "outside");
    EXPECT_TRUE(log.Contains("called outside OnGUI", LogLevel::Error));
}

TEST_F(GuiTest, AScriptedClickReachesAButtonOnTheFrameItIsReleased)
{
    auto* menu = GameObject::Create("Menu")->AddComponent<TestMenu>();
    Step();
    auto script = InputScript::Parse("gui-click FastSnow\nwait-frames 1\ngui-click \"Nothing here\"\n", "gui.txt");
    ASSERT_TRUE(script);
    Eng().GetSystem<InputScriptRunner>()->Run(std::move(script.value()));
    Step();
    EXPECT_TRUE(menu->clicked.empty());  // pressed, not yet released
    Step();
    EXPECT_EQ(menu->clicked, (std::vector<std::string>{"FastSnow"}));
    // Three idle frames show that the click is not repeated, and give the script time to reach its
    // failing line.
    Step(3);
    EXPECT_EQ(menu->clicked.size(), 1u);
    EXPECT_TRUE(log.Contains("gui.txt:3: no immediate-mode button labelled 'Nothing here'", LogLevel::Error));
}

}  // namespace
