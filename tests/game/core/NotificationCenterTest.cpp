/*
 * Exercises the notification centre: whom a post reaches, what it carries, and what happens when
 * observers or the centre itself disappear. A post calls the method named like the notification on
 * the components of each observer's object, so the test components expose MissionComplete through
 * Reflect and are registered as types in SetUp before any is created. Listeners keep what they
 * receive, which lets the tests count deliveries across several posts. The last test changes the
 * observers from inside a running post.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/NotificationCenter.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::LogLevel;
using Notification = NotificationCenter::Notification;

namespace {

// Records what it receives; a test may hang an action on its turn.
class Listener : public engine::Behaviour {
public:
    // Copies are kept, so a test can still examine a notification after the post has returned.
    std::vector<Notification> received;
    std::function<void()> onReceive;
    void MissionComplete(const Notification& n)
    {
        received.push_back(n);
        // The action runs after the notification is recorded, so a delivery counts even if the
        // action unregisters this listener or destroys the centre.
        if (onReceive) onReceive();
    }
    // The text given here has to equal the notification's name, because the centre finds the
    // method by it.
    static void Reflect(engine::TypeBuilder<Listener>& t) { t.Method("MissionComplete", &Listener::MissionComplete); }
};

// A second component with the same method, taking no argument.
class Bystander : public engine::Behaviour {
public:
    int calls = 0;
    void MissionComplete() { ++calls; }
    static void Reflect(engine::TypeBuilder<Bystander>& t) { t.Method("MissionComplete", &Bystander::MissionComplete); }
};

class NotificationCenterTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Registration follows the base SetUp, which prepares the engine, and comes before a test
        // adds either component.
        Eng().Types().Register<Listener, engine::Behaviour>("Listener");
        Eng().Types().Register<Bystander, engine::Behaviour>("Bystander");
    }
    Listener* MakeListener(const std::string& name) { return GameObject::Create(name)->AddComponent<Listener>(); }
    NotificationCenter* Center() { return NotificationCenter::DefaultCenter(); }
};

TEST_F(NotificationCenterTest, DeliveryReachesEveryComponentOfTheObserversObject)
{
    Listener* listener = MakeListener("rules");
    auto* bystander = listener->GetGameObject()->AddComponent<Bystander>();
    Listener* sender = MakeListener("node");
    NotificationCenter* center = Center();
    ASSERT_TRUE(center);
    EXPECT_EQ(center->GetGameObject()->Name(), "Default Notification Center");
    center->AddObserver(listener, "MissionComplete");
    // The repeated call names a sender this time, but the observer is still entered once, so the
    // post below arrives a single time.
    center->AddObserver(listener, "MissionComplete", sender);  // twice: still once

    center->PostNotification(sender, "MissionComplete", engine::ValueMap{{"RideCar", engine::Value(3)}});
    ASSERT_EQ(listener->received.size(), 1u);
    EXPECT_EQ(bystander->calls, 1) << "delivery goes to the observer's object";
    // The sender has the method too, but it never registered as an observer.
    EXPECT_TRUE(sender->received.empty());
    const Notification& n = listener->received[0];
    EXPECT_EQ(n.name, "MissionComplete");
    EXPECT_EQ(n.sender.Get(), sender);
    ASSERT_TRUE(n.data);
    ASSERT_EQ(n.data->size(), 1u);
    EXPECT_EQ((*n.data)[0].first, "RideCar");
    EXPECT_EQ((*n.data)[0].second.AsInt(), 3);

    center->PostNotification(sender, "MissionComplete");
    ASSERT_EQ(listener->received.size(), 2u);
    // A post without a data argument leaves data unset, which a handler can tell apart from an
    // empty map. Handlers have to check it before reading.
    EXPECT_FALSE(listener->received[1].data);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "observers without the method are no error";
}

TEST_F(NotificationCenterTest, DestroyedObserversAreSkippedAndPruned)
{
    Listener* gone = MakeListener("gone");
    Listener* kept = MakeListener("kept");
    Center()->AddObserver(gone, "MissionComplete");
    Center()->AddObserver(kept, "MissionComplete");
    engine::Destroy(gone->GetGameObject());
    Center()->PostNotification(kept, "MissionComplete");
    EXPECT_EQ(kept->received.size(), 1u);
    // Nothing called RemoveObserver for the destroyed listener, yet only one of the two entries is
    // left after the post.
    EXPECT_EQ(Center()->ObserversOf("MissionComplete").size(), 1u);
}

TEST_F(NotificationCenterTest, UnknownAndEmptyNamesAreLogged)
{
    Listener* l = MakeListener("l");
    // A name nobody observes is an ordinary case, logged as Info and not as an error.
    Center()->PostNotification(l, "OutSide");
    EXPECT_TRUE(log.Contains("Notify list not found in PostNotification: OutSide", LogLevel::Info));
    Center()->PostNotification(l, "");
    EXPECT_TRUE(log.Contains("Null name sent to PostNotification."));
    Center()->AddObserver(l, "");
    EXPECT_TRUE(log.Contains("Null name specified for notification in AddObserver."));

    Center()->AddObserver(l, "PlayUp");
    // This takes away the only observer of the name, so the post below is treated like one for a
    // name never added.
    Center()->RemoveObserver(l, "PlayUp");
    log.Clear();
    Center()->PostNotification(l, "PlayUp");
    EXPECT_TRUE(log.Contains("Notify list not found in PostNotification: PlayUp"))
        << "an emptied name leaves the table";
}

TEST_F(NotificationCenterTest, ASceneChangeBringsAFreshCentre)
{
    Rt().Scenes().SetBuildList({"First", "Second"});
    engine::Ref<NotificationCenter> first(Center());
    Center()->AddObserver(MakeListener("l"), "MissionComplete");
    ASSERT_TRUE(Rt().Scenes().LoadScene("First"));
    Step();
    // Addresses may be reused by the allocator; the old centre's handle tells it is gone.
    EXPECT_FALSE(first);
    NotificationCenter* second = Center();
    ASSERT_NE(second, nullptr);
    log.Clear();
    // The observer added to the old centre is not carried over, so the name is unknown here. The
    // sender may be null.
    second->PostNotification(nullptr, "MissionComplete");
    EXPECT_TRUE(log.Contains("Notify list not found in PostNotification: MissionComplete"));
}

TEST_F(NotificationCenterTest, HandlersMayChangeTheObserversDuringAPost)
{
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Listener* c = MakeListener("c");
    Listener* d = MakeListener("d");
    Listener* late = MakeListener("late");
    NotificationCenter* center = Center();
    // The order matters: a has its turn before b, and c before d, so each action hits an observer
    // that is still waiting.
    for (Listener* l : {a, b, c, d}) center->AddObserver(l, "MissionComplete");
    // a unregisters b and registers a newcomer; c destroys d outright.
    a->onReceive = [&] {
        center->RemoveObserver(b, "MissionComplete");
        center->AddObserver(late, "MissionComplete");
    };
    c->onReceive = [&] { engine::DestroyImmediate(d->GetGameObject()); };
    center->PostNotification(a, "MissionComplete");
    EXPECT_EQ(a->received.size(), 1u);
    EXPECT_EQ(b->received.size(), 0u) << "unregistered before its turn";
    EXPECT_EQ(c->received.size(), 1u);
    EXPECT_EQ(late->received.size(), 0u) << "registered during the post: from the next one on";
    std::vector<engine::Component*> left;
    for (const auto& r : center->ObserversOf("MissionComplete")) left.push_back(r.Get());
    // The newcomer is added at the end, so the remaining observers keep the order in which they
    // registered.
    EXPECT_EQ(left, (std::vector<engine::Component*>{a, c, late})) << "the destroyed observer is pruned";

    // Both actions are removed before the next post. The one on c would reach for d, which no
    // longer exists, and the one on a would run its changes again.
    a->onReceive = nullptr;
    c->onReceive = nullptr;
    center->PostNotification(a, "MissionComplete");
    EXPECT_EQ(a->received.size(), 2u);
    EXPECT_EQ(late->received.size(), 1u);

    // A handler that removes every observer, or destroys the centre itself, ends the walk safely.
    a->onReceive = [&] {
        center->RemoveObserver(c, "MissionComplete");
        center->RemoveObserver(late, "MissionComplete");
        center->RemoveObserver(a, "MissionComplete");
    };
    center->PostNotification(a, "MissionComplete");
    // The count of 2 comes from the two earlier posts. In this one a had the first turn and
    // removed c before it was reached.
    EXPECT_EQ(c->received.size(), 2u);
    // The handler above emptied the list, so a and c are registered again for the last case.
    center->AddObserver(a, "MissionComplete");
    center->AddObserver(c, "MissionComplete");
    // Destroys the centre while its own post is still running. The waiting c gets nothing more,
    // and the old pointer must not be used after this post, so the final check asks for the centre
    // anew.
    a->onReceive = [&] { engine::DestroyImmediate(center->GetGameObject()); };
    center->PostNotification(a, "MissionComplete");
    EXPECT_EQ(c->received.size(), 2u);
    EXPECT_NE(Center(), nullptr) << "the next use makes a new centre";
}

}  // namespace
