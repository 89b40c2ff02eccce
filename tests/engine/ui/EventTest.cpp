/*
 * Tests how events call their listeners, both those bound by name in JSON content and those added
 * in code. Build turns a JSON text into objects in the active scene; the tests then tap, invoke or
 * set a value and compare the recorded calls. Receiver is the target for named calls and keeps
 * them in order. The later tests cover failing and vanished listeners, changes to the list during
 * a call, and the events of toggles in a group.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/ContentLoader.h"
#include "engine/storage/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A receiver for listeners bound by method name.
class Receiver : public Behaviour {
public:
    // Lists the methods that content can call. The strings here must match the "method" values in
    // the JSON, as the lookup goes by name at run time.
    static void Reflect(TypeBuilder<Receiver>& t)
    {
        t.Method("OnClicked", &Receiver::OnClicked)
            .Method("SetLabel", &Receiver::SetLabel)
            .Method("OnToggled", &Receiver::OnToggled);
    }
    void OnClicked() { calls.push_back("OnClicked"); }
    void SetLabel(std::string text) { calls.push_back("SetLabel " + text); }
    void OnToggled(bool on) { calls.push_back(std::string("OnToggled ") + (on ? "on" : "off")); }
    std::vector<std::string> calls;
};

class EventTest : public ui_test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The name has to equal the "type" used for this component in the JSON, or the content
        // could not create it.
        Eng().Types().Register<Receiver, Behaviour>("Receiver");
    }

    // Returns the top-level objects only: kDocument gives one, the Canvas, and the rest are found
    // by path below it.
    std::vector<GameObject*> Build(const std::string& text)
    {
        auto json = Json::Parse(text);
        EXPECT_TRUE(json) << json.error();
        return ContentLoader::BuildObjects(json.value(), Eng().ActiveSceneHandle(), nullptr, "test.json");
    }
};

// The button's three calls show three ways to bind: to a named component, to an object whose
// component has the method, and to a method of the object itself. "argument" gives a fixed value,
// while the toggle's call has none and gets the new state instead.
const char* kDocument = R"([{
  "name": "Canvas", "transform": {"type": "RectTransform"},
  "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Receiver", "transform": {"type": "RectTransform"}, "components": [{"type": "Receiver"}]},
    {"name": "Panel", "transform": {"type": "RectTransform"}},
    {"name": "Play", "transform": {"type": "RectTransform", "sizeDelta": [200, 80]},
     "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "Canvas/Receiver", "component": "Receiver"}, "method": "OnClicked"},
        {"target": {"ref": "Canvas/Receiver"}, "method": "SetLabel", "argument": "hi"},
        {"target": {"ref": "Canvas/Panel"}, "method": "SetActive", "argument": false}
     ]}}]},
    {"name": "Sound", "transform": {"type": "RectTransform", "anchoredPosition": [0, 300]},
     "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"isOn": true, "onValueChanged": [
        {"target": {"ref": "Canvas/Receiver", "component": "Receiver"}, "method": "OnToggled"}
     ]}}]}
  ]}])";

TEST_F(EventTest, ListenersBoundInContentCallByMethodName)
{
    auto roots = Build(kDocument);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    auto* receiver = GameObject::Find("Canvas/Receiver")->GetComponent<Receiver>();
    GameObject* panel = GameObject::Find("Canvas/Panel");
    auto* button = GameObject::Find("Canvas/Play")->GetComponent<Button>();
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 3);

    Tap({960, 540});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnClicked", "SetLabel hi"}));
    EXPECT_FALSE(panel->ActiveSelf());

    // The toggle passes its new value to a listener that takes one; a tap switches it off.
    receiver->calls.clear();
    auto* toggle = GameObject::Find("Canvas/Sound")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->GetIsOn());
    // Sound lies 300 above the centre, so its screen point is 540 + 300 = 840.
    Tap({960, 840});
    EXPECT_FALSE(toggle->GetIsOn());
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnToggled off"}));
}

// Mixes working and failing listeners of both kinds in one event and checks that a failure stops
// none of the others.
TEST_F(EventTest, AFailingListenerIsLoggedAndTheOthersRun)
{
    Build(kDocument);
    auto* receiver = GameObject::Find("Canvas/Receiver")->GetComponent<Receiver>();
    auto* button = GameObject::Find("Canvas/Play")->GetComponent<Button>();
    // Puts a call to a method that does not exist in front of the rest, with the same target as
    // the first call. "OnClicked" can then only appear if the event carries on after the failure.
    button->onClick.persistentCalls.insert(
        button->onClick.persistentCalls.begin(),
        PersistentCall{button->onClick.persistentCalls[0].target, "NoSuchMethod", {}});
    int before = 0, after = 0;
    button->onClick.AddListener([&] { ++before; });
    button->onClick.AddListener([] { throw std::runtime_error("listener broke"); });
    button->onClick.AddListener([&] { ++after; });

    button->onClick.Invoke();
    EXPECT_TRUE(log.Contains("NoSuchMethod", LogLevel::Error));
    EXPECT_TRUE(log.Contains("listener broke", LogLevel::Error));
    EXPECT_EQ(receiver->calls.front(), "OnClicked");
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);

    // A destroyed target is skipped with a warning; removed listeners stay quiet.
    DestroyImmediate(receiver->GetGameObject());
    // Drops the earlier messages, so that the warning checked below must come from the second
    // Invoke.
    log.Clear();
    // Removes the listeners added in code but not the ones from content. Those still run into
    // their destroyed target, which gives the warning.
    button->onClick.RemoveAllListeners();
    button->onClick.Invoke();
    EXPECT_TRUE(log.Contains("target is gone", LogLevel::Warning));
    EXPECT_EQ(before, 1);
}

TEST_F(EventTest, RuntimeListenersAddRemoveAndSurviveChangesDuringInvoke)
{
    Event<int> e;
    std::vector<int> seen;
    // Declared before the first listener because that one captures it by reference. The id is
    // filled in only when the second listener is added.
    int second = 0;
    int first = e.AddListener([&](int v) {
        seen.push_back(v);
        e.RemoveListener(second);  // takes effect from the next invocation
        e.AddListener([&](int w) { seen.push_back(100 + w); });
    });
    second = e.AddListener([&](int v) { seen.push_back(-v); });
    e.Invoke(1);
    // The removed listener still ran, giving -1, and the one added during the call did not, as
    // otherwise 101 would be here.
    EXPECT_EQ(seen, (std::vector<int>{1, -1}));
    EXPECT_TRUE(e.RemoveListener(first));
    EXPECT_FALSE(e.RemoveListener(first));
    seen.clear();
    e.Invoke(2);
    // Only the listener added during the first call is left, and 100 + 2 = 102.
    EXPECT_EQ(seen, (std::vector<int>{102}));
}

TEST_F(EventTest, AToggleSetFromCodeFiresItsEventAndGroupsKeepOneOn)
{
    Canvas* canvas = MakeCanvas("Canvas");
    auto* groupObject = MakeRect(canvas, "Group", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* group = groupObject->GetGameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The toggles stand at x 960, 1160 and 1360. Each listener keeps its own copy of i, as the
        // loop variable is gone when the event fires.
        auto* t = MakeImage(canvas, "T" + std::to_string(i), {float(i) * 200, 0}, {100, 100})
                      ->GetGameObject()
                      ->AddComponent<Toggle>();
        t->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"0+"}));
    toggles[0]->SetIsOn(true);  // no change, no event
    EXPECT_EQ(changes.size(), 1u);
    toggles[0]->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes.size(), 1u);
    toggles[0]->SetIsOn(true);

    // Toggle 0 is the only one on when they join, so the group starts with a valid state. Whatever
    // joining may report is cleared before the next check.
    for (Toggle* t : toggles) t->SetGroup(group);
    changes.clear();
    toggles[2]->SetIsOn(true);
    // The old toggle reports going off before the new one reports going on, so a listener never
    // hears of two being on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    changes.clear();
    toggles[2]->SetIsOn(false);  // the last one on stays on without allowSwitchOff
    EXPECT_TRUE(toggles[2]->GetIsOn());
    EXPECT_TRUE(changes.empty());
    Tap({960 + 200, 540});  // clicking toggle 1 switches it on and 2 off
    EXPECT_EQ(changes, (std::vector<std::string>{"2-", "1+"}));
    // The group agrees with the events: toggle 1 is the only one on after the tap.
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}

}  // namespace
