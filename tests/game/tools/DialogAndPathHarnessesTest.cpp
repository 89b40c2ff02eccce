/*
 * Exercises three small demo components: one opening message boxes, one listing application
 * folders and copying files into the cache, and one driving a video player. Each fixture builds
 * its objects in code, calls the component directly or by name through TypeRegistry, and reads the
 * outcome from labels, fields or the log. The message box is a shared instance, so its texts carry
 * over from one case to the next. The cache can outlast a run, so the path fixture gives its file
 * a unique name and deletes it afterwards.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/promotion/PromotCache.h"
#include "game/tools/LogApplicationPath.h"
#include "game/tools/MedaiPlayerTestDemo.h"
#include "game/tools/MessageBoxDemo.h"
#include "game/ui/MessageBox.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

// Reaches the box through MessageBox::Instance(), so a dialog must have been opened before Label
// or Press is called.
class MessageBoxDemoTest : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
    std::string Label(const char* path)
    {
        // A path that leads nowhere yields a marker text, which turns a wrong path into a readable
        // mismatch.
        engine::Transform* t = MessageBox::Instance()->GetTransform()->Find(path);
        return t ? t->GetGameObject()->GetComponent<engine::Text>()->GetText() : "<missing>";
    }
    void Press(const char* path)
    {
        // Unlike Label, this does not check the path: the button must exist under the message box.
        MessageBox::Instance()->GetTransform()->Find(path)->GetGameObject()->GetComponent<engine::Button>()->Press();
    }
};

TEST_F(MessageBoxDemoTest, EachButtonAnswersWithAnotherTip)
{
    GameObject* go = GameObject::Create("Demo");
    auto* demo = go->AddComponent<MessageBoxDemo>();
    struct Case {
        const char* open;
        const char* message;
        const char* button;
        const char* answer;
    };
    // Each row opens a dialog, presses one button and names the text of the tip that answers.
    // ShowOption appears three times because its three buttons lead to different answers.
    const Case cases[] = {
        {"ShowOkTip", "this is a tip!", "MessageBoxRoot/Ok", "You click Ok"},
        {"ShowYesNo", "Do you want to have a test!", "MessageBoxRoot/Yes", "You click Yes"},
        {"ShowYesNo", "Do you want to have a test!", "MessageBoxRoot/No", "You click No"},
        {"ShowOption", "Which one would you choose?", "MessageBoxRoot/Yes", "You choose Die"},
        {"ShowOption", "Which one would you choose?", "MessageBoxRoot/No", "You choose Live"},
        {"ShowOption", "Which one would you choose?", "MessageBoxRoot/Cancel", "You just give up!"},
    };
    for (const Case& c : cases) {
        // Calling by name also checks that the method is registered under that exact text.
        EXPECT_EQ(engine::TypeRegistry::Call(demo, c.open), engine::CallStatus::Called);
        ASSERT_TRUE(MessageBox::Instance());
        EXPECT_EQ(Label("MessageBoxRoot/Message"), c.message) << c.open;
        Press(c.button);
        // The press must have replaced the message in the same box. For ShowOption and Cancel, the
        // question gives way to "You just give up!".
        EXPECT_EQ(Label("MessageBoxRoot/Message"), c.answer) << c.button;
        EXPECT_EQ(Label("MessageBoxRoot/Ok/Label"), "Get it");
        Press("MessageBoxRoot/Ok");  // the answer has no callback: pressing it changes nothing
        EXPECT_EQ(Label("MessageBoxRoot/Message"), c.answer);
    }
    // The last dialog opened was ShowOption, which labelled this button Die. The answering tip
    // uses the Ok button and leaves the Yes label as it was.
    EXPECT_EQ(Label("MessageBoxRoot/Yes/Label"), "Die");
}

// Supplies one small shipped file below the streaming folder and checks that it reaches the cache
// under the same name.
class LogApplicationPathTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        // The cache folder may be shared by the machine's runs: the file gets a name of this run's own.
        clip_ = std::filesystem::path(content_.Path()).filename().string() + ".mp4";
        // The folder and file are written, and the cache state reset, before the base SetUp runs,
        // so the engine starts with both in place.
        std::filesystem::create_directories(content_.Path() + "/streaming");
        std::ofstream(content_.Path() + "/streaming/" + clip_, std::ios::binary) << "video-bytes";
        PromotSystem::PromotCache::ResetForTesting();
        EngineTest::SetUp();
    }
    void TearDown() override
    {
        // Removes the copied file, since the cache folder lies outside the temporary content
        // folder and is not deleted with it. The cache state is reset after that, so the next test
        // starts from a fresh one.
        PromotSystem::PromotCache::DeleteCacheFile(clip_);
        PromotSystem::PromotCache::ResetForTesting();
        EngineTest::TearDown();
    }
    std::string clip_;
    std::string ContentDir() const override { return content_.Path(); }
    // Gives the run its own content folder, whose unique name also becomes the name of the clip.
    testing_support::TempDir content_;
};

TEST_F(LogApplicationPathTest, FoldersAreListedAndShippedFilesCopiedIntoTheCache)
{
    GameObject* go = GameObject::Create("Paths");
    auto* paths = go->AddComponent<LogApplicationPath>();

    // Without an on-screen field every line goes to the log as an error.
    paths->AsppendInfo("hello");
    EXPECT_TRUE(log.Contains("hello ->Time  ", engine::LogLevel::Error));

    auto* field = GameObject::Create("Info")->AddComponent<engine::InputField>();
    field->lineType = engine::InputField::LineType::MultiLineNewline;  // as the test scene sets it
    paths->infoText = field;
    // Leaves a text behind so that the check below can tell clearing the field from appending to
    // it.
    field->SetText("old");
    paths->LogApplicationPathInfo();
    const std::string shown = field->GetText();
    EXPECT_EQ(shown.find("old"), std::string::npos);
    EXPECT_NE(shown.find(" Caculate CachesDir:             " + LogApplicationPath::CachesDir() + " ->Time  "),
              std::string::npos);
    EXPECT_NE(shown.find(engine::Application::StreamingAssetsPath()), std::string::npos);
    // Counting line breaks fixes the length of the listing, so a line added to or dropped from it
    // shows up here.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 5);

    // One shipped file is copied, a missing one reports its error, and the routine goes on to the end.
    paths->ItemPaths = {"missing.mp4", clip_};
    // Emptied so that the loop below waits for this run's closing line.
    field->SetText("");
    EXPECT_EQ(engine::TypeRegistry::Call(paths, "TryToCacheItem"), engine::CallStatus::Called);
    // The copying is spread over several frames, so the test steps until the closing line appears
    // and gives up after 50 steps. The missing file comes first in the list, so reaching the end
    // also proves that its error did not stop the second item. The count of 2 covers the failed
    // item as well.
    for (int i = 0; i < 50 && field->GetText().find("End ToCache Item Count:2") == std::string::npos; ++i) Step();
    const std::string copied = field->GetText();
    EXPECT_NE(copied.find("Start ToCache Item Count:2"), std::string::npos);
    EXPECT_NE(copied.find("WriteItemToCache Download Error: "), std::string::npos);
    EXPECT_NE(copied.find("Write ToCache File :"), std::string::npos);
    EXPECT_NE(copied.find("End ToCache Item Count:2"), std::string::npos);
    EXPECT_TRUE(PromotSystem::PromotCache::CheckCachesDirFileExit(clip_));

    // A file already in the cache is not overwritten.
    const std::string cached = PromotSystem::PromotCache::CheckCachesDirFileExitPath(clip_);
    // Replaces the cached copy with a different text. If the next run copied the file again, the
    // body would read "video-bytes" instead of "kept".
    std::ofstream(cached, std::ios::binary | std::ios::trunc) << "kept";
    paths->ItemPaths = {clip_};
    paths->TryToCacheItem();
    // Gives the routine enough frames to have overwritten the file if it were going to.
    Step(10);
    std::ifstream in(cached);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(body, "kept");

    // The running-time text follows its format.
    auto* time = GameObject::Create("Time")->AddComponent<engine::Text>();
    paths->timeText = time;
    paths->timeFormat = "t={0}";
    Step();
    // A position of 0 means that the text starts with the fixed part of the format.
    EXPECT_EQ(time->GetText().rfind("t=", 0), 0u);
}

}  // namespace

namespace {

// Builds the player demo's widgets by hand and scans a temporary folder in place of a real video
// library.
class MedaiPlayerTestDemoTest : public testing_support::EngineTest {
protected:
    // The label sits on a child object, where LabelOf looks for it. Passing false to SetParent
    // keeps the child's local placement.
    engine::Button* MakeButton(const std::string& name)
    {
        GameObject* go = GameObject::Create(name);
        auto* button = go->AddComponent<engine::Button>();
        GameObject* label = GameObject::Create("Text");
        label->GetTransform()->SetParent(go->GetTransform(), false);
        label->AddComponent<engine::Text>();
        return button;
    }
    static std::string LabelOf(engine::Button* b)
    {
        // The argument true includes inactive children, so a label is found even when its object
        // is switched off.
        return b->GetGameObject()->GetComponentInChildren<engine::Text>(true)->GetText();
    }
    testing_support::TempDir videos_;
};

TEST_F(MedaiPlayerTestDemoTest, SpeedsScanButtonsAndMute)
{
    // The inputs cover an upper-case extension, a foreign extension and, below, a folder named
    // like a video. Of the three, b.MP4 alone should be listed.
    for (const char* file : {"b.MP4", "a.txt"}) std::ofstream(videos_.Path() + "/" + file) << "x";
    std::filesystem::create_directories(videos_.Path() + "/sub.mp4");

    GameObject* go = GameObject::Create("Demo");
    // The object stays inactive while its fields are filled, so the component does not start up
    // before its player, toggle, text and buttons are assigned.
    go->SetActive(false);
    auto* demo = go->AddComponent<MedaiPlayerTestDemo>();
    auto* player = GameObject::Create("Player")->AddComponent<engine::VideoPlayer>();
    demo->scrMedia = player;
    auto* mute = GameObject::Create("Mute")->AddComponent<engine::Toggle>();
    demo->videoSoundMute = mute;
    auto* info = GameObject::Create("Info")->AddComponent<engine::Text>();
    demo->infoText = info;
    for (const char* n : {"B0", "B1", "B2"}) demo->buttons.emplace_back(MakeButton(n));
    go->SetActive(true);
    Step();

    // A folder with a trailing "/" is scanned without it; extensions compare in lower case; only files.
    demo->ScanVideoFile(videos_.Path() + "/");
    EXPECT_EQ(demo->videoFolder, videos_.Path());
    EXPECT_EQ(demo->videoFiles, std::vector<std::string>{"b.MP4"});
    EXPECT_EQ(LabelOf(demo->buttons[0].Get()), "b.MP4");
    // There are more buttons than files, and the spare ones show Null.
    EXPECT_EQ(LabelOf(demo->buttons[1].Get()), "Null");
    EXPECT_EQ(LabelOf(demo->buttons[2].Get()), "Null");
    demo->buttons[1]->Press();  // no file behind it: nothing happens
    // The press leaves the name at its initial value, which shows that an index beyond the file
    // list is ignored.
    EXPECT_EQ(demo->currentVideoName, "PromotDemo.mp4");
    demo->buttons[0]->Press();
    EXPECT_EQ(demo->currentVideoName, videos_.Path() + "/b.MP4");
    // Scanning a folder that does not exist empties the list and resets the labels, so no button
    // keeps pointing at a file of the earlier scan.
    demo->ScanVideoFile(videos_.Path() + "/missing");
    EXPECT_TRUE(demo->videoFiles.empty());
    EXPECT_EQ(LabelOf(demo->buttons[0].Get()), "Null");

    // The speeds step round the list; a speed not in it starts from the first.
    std::vector<float> seen;
    // From the starting speed of 1 the steps give 2, 4, 0.5 and 1. The wrap from 4 to 0.5 shows
    // where the list begins, and the fourth step is back at the start.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(engine::TypeRegistry::Call(demo, "NextSpeed"), engine::CallStatus::Called);
        seen.push_back(demo->currentSpeed);
    }
    EXPECT_EQ(seen, (std::vector<float>{2, 4, 0.5f, 1}));
    // 3 is not in the list, so the next step lands on the first entry, 0.5, and passes it on to
    // the player.
    demo->SetSpeed(3);
    demo->NextSpeed();
    EXPECT_EQ(demo->currentSpeed, 0.5f);
    EXPECT_EQ(player->GetPlaybackSpeed(), 0.5f);
    // With no speeds to choose from, the current one stays unchanged.
    demo->speedList.clear();
    demo->NextSpeed();
    EXPECT_EQ(demo->currentSpeed, 0.5f);

    // Changing the toggle must reach audio track 0 of the player and also be reported on screen
    // and in the log.
    mute->SetIsOn(true);
    EXPECT_TRUE(player->GetDirectAudioMute(0));
    EXPECT_EQ(info->GetText(), " -> mute :True");
    EXPECT_TRUE(log.Contains("ChangeMuteStateTrue -> ", engine::LogLevel::Error));
}

}  // namespace
