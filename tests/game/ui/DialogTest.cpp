/*
 * Checks the game's dialogs end to end on its real templates: reply dialogs, callback message
 * boxes, window anchors, the freezing tip and the contact panel. SetUp builds a canvas with a
 * window anchor for dialogs to hang under, and a caller whose probe component records the replies
 * sent to it by name. A test opens a dialog, presses its buttons as a player would or calls a
 * handler directly, then reads the probe, the log and the dialog's own state. An engine::Ref turns
 * false once its object is destroyed, so a Ref has to be taken before the step expected to close
 * the dialog. The current dialog and the time scale are static state, which is why opening one
 * dialog affects another and why TearDown puts the time scale back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AdNetworkSimulator.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TimeManager.h"
#include "game/ui/FillInfo.h"
#include "game/ui/FinalPosition.h"
#include "game/ui/InfoWindowsCtrl.h"
#include "game/ui/MessageBox.h"
#include "game/ui/Tip.h"
#include "game/ui/widget/Widget.h"
#include "game/ui/widget/WidgetDatabase.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;

namespace {

/// Receives the dialog's replies.
class ReplyProbe : public engine::Behaviour {
public:
    // Holds the replies in order of arrival. Tests compare the whole list, so a repeated or
    // unexpected reply fails as surely as a lost one.
    std::vector<std::string> received;
    void GoShop() { received.push_back("GoShop"); }
    void OnClick() { received.push_back("OnClick"); }
    void SuccedWatchADs() { received.push_back("SuccedWatchADs"); }
    // Dialogs know their replies only as strings, so a method has to be bound here under the exact
    // name a test passes to Open. An unbound name ends in the "has no receiver" error.
    static void Reflect(engine::TypeBuilder<ReplyProbe>& t)
    {
        t.Method("GoShop", &ReplyProbe::GoShop)
            .Method("OnClick", &ReplyProbe::OnClick)
            .Method("SuccedWatchADs", &ReplyProbe::SuccedWatchADs);
    }
};

/// Runs on the game's own content, so that its templates are the ones under test.
class DialogTest : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
    void SetUp() override
    {
        // The base set-up comes first, because the type registry and the objects made below need a
        // running engine.
        EngineTest::SetUp();
        Eng().Types().Register<ReplyProbe, engine::Behaviour>("DialogTest.ReplyProbe");
        canvas = GameObject::CreateWithTransform("Canvas", "RectTransform");
        canvas->AddComponent<engine::Canvas>();
        GameObject* window = GameObject::CreateWithTransform("Window", "RectTransform");
        window->GetTransform()->SetParent(canvas->GetTransform(), false);
        // This anchor kind decides where dialogs are parented; EachKindShowsItsButtonSet expects
        // to find the dialog directly under "Window".
        window->AddComponent<FinalPosition>()->positionType = FinalPosition::PositionType::FWindow;
        caller = GameObject::Create("Caller")->AddComponent<ReplyProbe>();
    }
    void TearDown() override
    {
        // The tip test drives the time scale to zero. It is static, so a test that stops half-way
        // would otherwise leave the next one frozen.
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    // Opens a dialog whose replies go to the caller's object. yes and no are method names, and an
    // empty one sends nothing; yes2 is the name sent once a video has earned the reward. Opening a
    // dialog destroys the one already open, so a raw pointer from an earlier call must not be
    // dereferenced after a later one.
    InfoWindowsCtrl* Open(const std::string& yes, bool isTip, const std::string& no, bool canWatchADs = false,
                          float price = 300, const std::string& yes2 = "")
    {
        return InfoWindowsCtrl::AddInfo(caller->GetGameObject(), "Buy it?", yes, isTip, no, canWatchADs, price, yes2);
    }
    // Judges a button by its scale and not by its active flag. The comparison is with exactly (1,
    // 1, 1), so a button in the middle of a scale animation would count as hidden.
    static bool Visible(const engine::Ref<GameObject>& button)
    {
        return button->GetTransform()->GetLocalScale() == Vector3(1, 1, 1);
    }
    // The path must name a child that carries a Button. A press may destroy the dialog, so
    // afterwards use the pointer only if a Ref shows it is still alive.
    static void Press(InfoWindowsCtrl* dialog, const std::string& child)
    {
        dialog->GetTransform()->Find(child)->GetGameObject()->GetComponent<engine::Button>()->Press();
    }

    GameObject* canvas = nullptr;
    ReplyProbe* caller = nullptr;
};

TEST_F(DialogTest, TheGamesTemplatesLoadCleanly)
{
    auto database = engine::Resources::Load<WidgetDatabase>("WidgetDatabase");
    ASSERT_NE(database, nullptr);
    using Druvex::Widget::WidgetName;
    for (WidgetName id :
         {WidgetName::ShopPanle, WidgetName::SettingPanel, WidgetName::DailyPanel, WidgetName::ModesSelectPanel}) {
        const WidgetData* record = database->Find(id);
        // An ASSERT, since the record is dereferenced next; the message names the panel, as the
        // loop gives no other hint of which one failed.
        ASSERT_NE(record, nullptr) << Druvex::Widget::ToString(id);
        GameObject* panel = engine::Resources::Instantiate(record->perfabPath);
        ASSERT_NE(panel, nullptr);
        auto* widget = panel->GetComponent<Druvex::Widget::Widget>();
        ASSERT_NE(widget, nullptr);
        EXPECT_NE(widget->UITweens(), nullptr);
        EXPECT_NE(widget->GetCanvasGroup(), nullptr);
    }
    for (const char* path : {"Dialog", "MessageBox", "InfoContact"})
        EXPECT_NE(engine::Resources::Instantiate(path), nullptr) << path;
    // A template can instantiate and still have logged a problem on the way, so the log is checked
    // once after all the loads.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(DialogTest, EachKindShowsItsButtonSet)
{
    // The two flags are the input and the other five the expected visibility. canWatchADs outranks
    // isTip: with it set, both kinds show Buy and WatchADs. Without it a tip shows Ok alone and a
    // question shows Yes and No.
    struct Case {
        bool isTip, canWatchADs;
        bool ok, yes, no, buy, watch;
    };
    for (Case c :
         {Case{true, false, true, false, false, false, false}, Case{false, false, false, true, true, false, false},
          Case{true, true, false, false, false, true, true}, Case{false, true, false, false, false, true, true}}) {
        SCOPED_TRACE(testing::Message() << "tip " << c.isTip << ", watch ads " << c.canWatchADs);
        InfoWindowsCtrl* dialog = Open("GoShop", c.isTip, "", c.canWatchADs);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Visible(dialog->ok), c.ok);
        EXPECT_EQ(Visible(dialog->yes), c.yes);
        EXPECT_EQ(Visible(dialog->no), c.no);
        EXPECT_EQ(Visible(dialog->Buy), c.buy);
        EXPECT_EQ(Visible(dialog->watchADs), c.watch);
        EXPECT_EQ(dialog->info->GetText(), "Buy it?");
        EXPECT_EQ(dialog->GetTransform()->GetParent()->GetGameObject()->Name(), "Window");
    }
    // Prices are written without padding zeros: 300 gives "300" and 2.5 gives "2.5".
    EXPECT_EQ(Open("", true, "", true, 300)->price->GetText(), "300");
    EXPECT_EQ(Open("", true, "", true, 2.5f)->price->GetText(), "2.5");
}

TEST_F(DialogTest, RepliesGoToTheCallerByName)
{
    engine::Ref<InfoWindowsCtrl> first(Open("GoShop", false, "OnClick"));
    engine::Ref<InfoWindowsCtrl> second(Open("GoShop", false, "OnClick"));
    EXPECT_FALSE(first) << "a second dialog replaces the first";
    EXPECT_EQ(InfoWindowsCtrl::sington.Get(), second.Get());

    // Yes delivers its reply exactly once and then closes the dialog, which must also empty
    // sington.
    Press(second.Get(), "Yes");
    EXPECT_EQ(caller->received, std::vector<std::string>{"GoShop"});
    EXPECT_FALSE(second);
    EXPECT_FALSE(InfoWindowsCtrl::sington);

    // Three closings, one reply: the first No sends "OnClick", the second has an empty name, and
    // Close sends nothing although the tip's yes reply is set to "GoShop".
    Press(Open("GoShop", false, "OnClick"), "No");
    Press(Open("GoShop", false, ""), "No");
    Press(Open("GoShop", true, ""), "Close");
    EXPECT_EQ(caller->received, (std::vector<std::string>{"GoShop", "OnClick"})) << "an empty no reply sends nothing";

    InfoWindowsCtrl* offer = Open("GoShop", false, "", true, 10, "SuccedWatchADs");
    Step(60 * 3);  // the facade comes up and a video becomes available
    // Casting to a reference throws if the platform runs another ad network, so the test fails
    // here and not on a meaningless call list.
    auto& ads = dynamic_cast<engine::AdNetworkSimulator&>(engine::PlatformServices::Current()->GetAds());
    // The network may already have recorded calls while starting up, so only those added after
    // this point are compared.
    const size_t callsBefore = ads.Calls().size();
    offer->OnClickWatchVideo(offer->watchADsToUnlock.Get());
    EXPECT_EQ(std::vector<std::string>(ads.Calls().begin() + callsBefore, ads.Calls().end()),
              std::vector<std::string>{"ShowRewardedVideo()"})
        << "a video plays for the dialog's button";
    // Taken before the unlock, which destroys the dialog that offer points to.
    engine::Ref<InfoWindowsCtrl> offerRef(offer);
    // Calls the reward handler directly without waiting for the video to end;
    // TheOfferUnlocksAnItemByVideo covers the whole path.
    offer->SuccessFullyUnlock();
    EXPECT_EQ(caller->received.back(), "SuccedWatchADs");
    EXPECT_FALSE(offerRef);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The offer's watch-ad button plays a video through the ads facade; its reward unlocks the item.
TEST_F(DialogTest, TheOfferUnlocksAnItemByVideo)
{
    InfoWindowsCtrl* offer = Open("GoShop", false, "", true, 10, "SuccedWatchADs");
    ASSERT_TRUE(offer);
    Press(offer, "WatchADs");
    // The offer is gone by now, so its pointer is only compared and never dereferenced.
    EXPECT_TRUE(InfoWindowsCtrl::sington.Get() != offer) << "no video yet: the tip replaces the offer";
    InfoWindowsCtrl::ClearInfo();

    Step(60 * 3);
    offer = Open("GoShop", false, "", true, 10, "SuccedWatchADs");
    engine::Ref<InfoWindowsCtrl> offerRef(offer);
    Press(offer, "WatchADs");
    // Runs until the reward closes the offer, for at most 1200 frames, so a video that never
    // finishes ends in failed checks and not in an endless loop.
    for (int i = 0; i < 60 * 20 && offerRef; ++i) Step();
    // The exact list also shows that the yes reply "GoShop" was not sent along with the reward
    // reply.
    EXPECT_EQ(caller->received, std::vector<std::string>{"SuccedWatchADs"});
    EXPECT_FALSE(offerRef) << "the reward closes the offer";
}

// The required receiver: a missing method is the engine's error, and the dialog closes all the same.
// A tip's empty reply and a caller destroyed meanwhile must close the dialog too.
TEST_F(DialogTest, EveryReplyClosesTheDialog)
{
    engine::Ref<InfoWindowsCtrl> missing(Open("NoSuchReply", false, ""));
    missing->OnYes();
    EXPECT_TRUE(log.Contains("SendMessage NoSuchReply has no receiver!", LogLevel::Error));
    EXPECT_FALSE(missing);

    // Without this the error provoked above would be counted in the check for zero errors below.
    log.Clear();
    engine::Ref<InfoWindowsCtrl> tip(Open("", true, ""));
    Press(tip.Get(), "Ok");
    EXPECT_FALSE(tip);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "an empty reply is not sent";

    engine::Ref<InfoWindowsCtrl> orphan(Open("GoShop", false, "OnClick"));
    // Leaves the caller member dangling, so this part has to stay the last one in the test to use
    // it.
    engine::DestroyImmediate(caller->GetGameObject());
    orphan->OnYes();
    EXPECT_FALSE(orphan);
    EXPECT_TRUE(log.Contains("Dialog reply GoShop: the receiving object is gone", LogLevel::Error));
}

TEST_F(DialogTest, MessageBoxAnswersThroughItsCallbacks)
{
    std::vector<std::string> calls;
    MessageBox::ShowYesNoDialog(
        "Sure?", "Yes", [&] { calls.push_back("yes"); }, "No", [&] { calls.push_back("no"); });
    MessageBox* box = MessageBox::Instance();
    ASSERT_NE(box, nullptr);
    engine::Transform* root = box->GetTransform();
    // Both helpers capture root by reference. Once root is pointed at the next box further down,
    // the same helpers search that box.
    auto button = [&](const char* path) { return root->Find(path)->GetGameObject()->GetComponent<engine::Button>(); };
    auto active = [&](const char* path) { return root->Find(path)->GetGameObject()->ActiveSelf(); };
    EXPECT_TRUE(active("MessageBoxRoot/Yes"));
    EXPECT_TRUE(active("MessageBoxRoot/No"));
    EXPECT_FALSE(active("MessageBoxRoot/Ok"));
    EXPECT_FALSE(active("MessageBoxRoot/Cancel"));
    button("MessageBoxRoot/No")->Press();
    EXPECT_EQ(calls, std::vector<std::string>{"no"});

    // One button: the stale yes action is cleared; the box stays open until a callback closes it.
    MessageBox::ShowTip("Done", "OK", [&] {
        calls.push_back("ok");
        MessageBox::Instance()->CloseMessageBox();
    });
    EXPECT_EQ(MessageBox::Instance(), box) << "the same box is reused";
    // Hands the Yes button straight to the click handler. The list checked below is {"no", "ok"},
    // so the action of the earlier question did not run.
    box->OnButtonClick(button("MessageBoxRoot/Yes"));
    EXPECT_EQ(root->Find("MessageBoxRoot/Ok/Label")->GetGameObject()->GetComponent<engine::Text>()->GetText(), "OK");
    // The Ok callback closes the box from inside its own press, so the Ref must exist before that.
    engine::Ref<MessageBox> boxRef(box);
    button("MessageBoxRoot/Ok")->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"no", "ok"}));
    EXPECT_FALSE(boxRef);

    // The next box is made anew; the close button shows only with a close callback.
    MessageBox::ShowOptions(
        "Pick", "A", nullptr, "B", [&] { calls.push_back("b"); }, [&] { calls.push_back("cancel"); });
    MessageBox* next = MessageBox::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, box);
    root = next->GetTransform();
    EXPECT_TRUE(active("MessageBoxRoot/Cancel"));
    button("MessageBoxRoot/Yes")->Press();  // no action: nothing
    button("MessageBoxRoot/Cancel")->Press();
    EXPECT_EQ(calls.back(), "cancel");

    // A callback that shows the box again replaces its own action while it runs.
    MessageBox::ShowTip("Again", "OK",
                        [&] { MessageBox::ShowTip("Replaced", "OK", [&] { calls.push_back("second"); }); });
    // The first press runs the outer action, which only installs the inner one; the second press
    // then records "second". The box must therefore keep a running action alive even while its
    // replacement is being stored.
    button("MessageBoxRoot/Ok")->Press();
    button("MessageBoxRoot/Ok")->Press();
    EXPECT_EQ(calls.back(), "second");

    // The rate panel swaps the visible part only.
    MessageBox::ShowRatepanel("Drive");
    EXPECT_FALSE(active("MessageBoxRoot"));
    EXPECT_TRUE(active("StarRoot"));
    EXPECT_EQ(root->Find("StarRoot/RateText")->GetGameObject()->GetComponent<engine::Text>()->GetText(),
              "Show your love by giving Drive 5 stars! Or tell us what do you think.");
    next->OnButtonClick(button("MessageBoxRoot/Ok"));
    EXPECT_EQ(calls.back(), "second") << "the actions stay";
}

TEST_F(DialogTest, LatestAnchorOfAKindWins)
{
    // Neither anchor sets positionType, so both have the default kind, Money. With b disabled the
    // lookup falls back to a, which means earlier anchors are remembered and not overwritten.
    auto* a = GameObject::Create("A")->AddComponent<FinalPosition>();
    auto* b = GameObject::Create("B")->AddComponent<FinalPosition>();
    EXPECT_EQ(FinalPosition::GetFinalPosition(FinalPosition::PositionType::Money), b);
    b->SetEnabled(false);
    EXPECT_EQ(FinalPosition::GetFinalPosition(FinalPosition::PositionType::Money), a);
    EXPECT_EQ(FinalPosition::GetFinalPosition(FinalPosition::PositionType::Gold), nullptr);

    // Destroying the canvas takes the Window anchor with it. GetFWindow then gives null until an
    // object named "FWindow" exists, whose transform serves as the fallback.
    engine::DestroyImmediate(canvas);
    EXPECT_EQ(FinalPosition::GetFWindow(), nullptr);
    GameObject* named = GameObject::Create("FWindow");
    EXPECT_EQ(FinalPosition::GetFWindow(), named->GetTransform());
}

TEST_F(DialogTest, TipFreezesUntilATapAfterOneSecond)
{
    engine::Ref<GameObject> tip(GameObject::Create("Tip"));
    tip->AddComponent<Tip>();
    auto* input = engine::InputSystem::Current();
    // Press and release are each followed by a frame, so the tip can see both states. A tap
    // therefore lasts two frames, and the first one falls well inside the tip's opening second.
    auto tap = [&] {
        input->FeedMouseButtonDown(0);
        Step();
        input->FeedMouseButtonUp(0);
        Step();
    };
    // The tip needs a frame to take effect before the time scale is read.
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    tap();
    EXPECT_TRUE(tip) << "too early";
    // The wait passes although the time scale is zero, so the tip must measure its second in
    // unscaled time; in scaled time it could never be dismissed.
    Step(60);
    tap();
    EXPECT_FALSE(tip);
    EXPECT_EQ(TimeManager::scale(), 1.0f);
}

TEST_F(DialogTest, ContactPanelOpensCopiesAndCloses)
{
    // The same component serves on both sides: here on an object that opens the panel, and on the
    // panel itself, where it holds the contact text.
    GameObject::Create("Opener")->AddComponent<FillInfo>()->OpenInfo();
    GameObject* panel = GameObject::Find("InfoContact");
    ASSERT_NE(panel, nullptr);
    engine::Transform* root = panel->GetTransform();
    root->Find("Panel/Copy")->GetGameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(engine::Clipboard::GetText(), panel->GetComponent<FillInfo>()->contactText->GetText());
    // Two empty strings would satisfy the comparison above, so the copied text must also be
    // non-empty.
    EXPECT_FALSE(engine::Clipboard::GetText().empty());
    engine::Ref<GameObject> ref(panel);
    root->Find("Panel/Close")->GetGameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(ref);
}

}  // namespace
