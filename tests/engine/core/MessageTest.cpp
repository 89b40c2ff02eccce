/*
 * Exercises calls by method name on a GameObject: to its own components, up through its parents
 * and down through its children. Receiver counts deliveries in hits, and the names it lists in
 * Reflect are those the messages use. SetUp registers it once the base fixture is up, before a
 * test adds it to an object. The tests then compare the counters, the returned CallStatus and the
 * captured log.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Receiver : public Behaviour {
public:
    int hits = 0;
    std::string last;
    void Ping() { ++hits; }
    void Say(std::string s)
    {
        last = s;
        ++hits;
    }
    static void Reflect(TypeBuilder<Receiver>& t) { t.Method("Ping", &Receiver::Ping).Method("Say", &Receiver::Say); }
};

class MessageTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Eng().Types().Register<Receiver, Behaviour>("Receiver");
    }
};

TEST_F(MessageTest, EveryComponentWithTheMethodReceivesIt)
{
    GameObject* go = GameObject::Create("target");
    auto* a = go->AddComponent<Receiver>();
    auto* b = go->AddComponent<Receiver>();
    EXPECT_EQ(go->SendMessage("Ping"), CallStatus::Called);
    EXPECT_EQ(go->SendMessage("Say", Value("hello")), CallStatus::Called);
    // One hit from Ping and one from Say, so the count covers both sends.
    EXPECT_EQ(a->hits, 2);
    EXPECT_EQ(b->last, "hello");
}

TEST_F(MessageTest, MissingReceiverIsAnErrorOnlyWhenRequired)
{
    GameObject* go = GameObject::Create("lonely");
    // The optional send goes first, because the zero error count below could not hold after the
    // required send has logged.
    EXPECT_EQ(go->SendMessage("Ping", SendMessageOptions::DontRequireReceiver), CallStatus::NoSuchMethod);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(go->SendMessage("Ping"), CallStatus::NoSuchMethod);
    EXPECT_TRUE(log.Contains("SendMessage Ping has no receiver!", LogLevel::Error));
    EXPECT_TRUE(log.Contains("lonely", LogLevel::Error));
}

TEST_F(MessageTest, UpwardsAndBroadcast)
{
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid");
    GameObject* leaf = GameObject::Create("leaf");
    mid->GetTransform()->SetParent(root->GetTransform());
    leaf->GetTransform()->SetParent(mid->GetTransform());
    auto* r = root->AddComponent<Receiver>();
    auto* m = mid->AddComponent<Receiver>();
    auto* l = leaf->AddComponent<Receiver>();
    leaf->SendMessageUpwards("Ping");
    EXPECT_EQ(r->hits + m->hits + l->hits, 3);
    // Switched off only after the upward send, so the leaf keeps that one hit while the broadcast
    // takes root and mid from 1 to 2.
    leaf->SetActive(false);
    root->BroadcastMessage("Ping");
    EXPECT_EQ(r->hits, 2);
    EXPECT_EQ(m->hits, 2);
    EXPECT_EQ(l->hits, 1) << "inactive objects receive nothing";
}

}  // namespace
