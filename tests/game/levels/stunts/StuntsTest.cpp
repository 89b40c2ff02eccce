/*
 * Checks stunt scoring and the props that feed it. Triggers, crushed cars, road props and stars
 * report a named hit to the StuntDetector, which counts hits towards a stunt and adds its score
 * when enough have come in time. Most tests get a detector with a single known stunt, call the
 * prop's contact methods directly instead of simulating physics, and read the counts. Frames are
 * stepped only where a time window, a delay or a component's first frame matters. The last tests
 * cover the picture cycle, the score popups and the ramp aid, which need no detector.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/levels/stunts/CarItem.h"
#include "game/levels/stunts/PositionFixedTrigger.h"
#include "game/levels/stunts/RoadDyItem.h"
#include "game/levels/stunts/StarItem.h"
#include "game/levels/stunts/StuntDetector.h"
#include "game/levels/stunts/StuntImageLoader.h"
#include "game/levels/stunts/StuntInfoShow.h"
#include "game/levels/stunts/StuntTrigger.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

class StuntsTest : public LevelFixture {
protected:
    /// The level scene of a plain level (its audio manager has the stunt sounds) and a detector that
    /// knows one stunt: `need` hits named "Hit".
    StuntDetector* Detector(int need)
    {
        // Tests with a table of cases call this once per case, so the scene is loaded only the
        // first time. The later detectors are created in the same scene.
        if (!sceneLoaded_) {
            Main::Sington()->GetUserData()->Set_nowlevel(1);
            TimeManager::Set_scale(1);
            EXPECT_TRUE(Rt().Scenes().LoadScene("ingame"));
            Step(1, 0.02);
            sceneLoaded_ = true;
        }
        auto* d = engine::GameObject::Create("Detector")->AddComponent<StuntDetector>();
        EXPECT_FALSE(d->infos.empty());  // the game data's stunts
        // Replacing the loaded list with one blank entry keeps real stunts from adding to the
        // counts. Some tests rename the entry to the name their prop reports.
        d->infos.assign(1, StuntInfo{});
        d->infos[0].stuntName = "Hit";
        d->infos[0].needTrigger = need;
        d->infos[0].score = 10;
        return d;
    }
    static engine::Collider* Collider(const std::string& name, const std::string& tag)
    {
        auto* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        return go->AddComponent<engine::BoxCollider>();
    }
    bool sceneLoaded_ = false;
};

TEST_F(StuntsTest, HitSequencesCountWithinTheirWindow)
{
    // With need 3, "ABA" counts A as 1 and B as 2, then the repeated A starts over at 1, so
    // nothing completes. "ABC" completes and the index returns to 0. With need 1, "AA" completes
    // twice, since each hit ends its own sequence. In "A-B" the pause outlasts the window, so B is
    // the first hit of a new sequence and leaves the index at 1.
    struct Case {
        int need;
        const char* hits;  // target names; '-' waits 1.2 s, past the 1 s window
        int completed;
        int nowIndex;
        bool cheer;
    } cases[] = {
        {3, "ABA", 0, 1, false},                          // A repeats: the sequence starts over at A
        {3, "ABC", 1, 0, true},  {1, "AA", 2, 0, false},  // one hit completes at once, silently
        {2, "AB", 1, 0, true},   {2, "A-B", 0, 1, false},
    };
    for (const Case& c : cases) {
        StuntDetector* d = Detector(c.need);
        // A cheer still playing from the previous case would otherwise count for this one.
        engine::AudioManager::StopAllSounds();
        std::vector<engine::GameObject*> targets;
        for (const char* name : {"A", "B", "C"}) targets.push_back(engine::GameObject::Create(name));
        for (const char* h = c.hits; *h; ++h) {
            if (*h == '-')
                Step(60, 0.02);
            else
                d->AddStunts("Hit", targets[size_t(*h - 'A')], 1.0f);
        }
        d->AddStunts("Other", targets[0], 1.0f);  // no stunt uses it
        EXPECT_EQ(d->completedStunts, c.completed) << c.hits;
        EXPECT_EQ(d->totalScore, 10 * c.completed) << c.hits;
        EXPECT_EQ(d->infos[0].nowIndex, c.nowIndex) << c.hits;
        EXPECT_EQ(engine::AudioManager::PlayingVoiceCount("Cheer") > 0, c.cheer) << c.hits;
        engine::DestroyImmediate(d->GetGameObject());
    }
}

TEST_F(StuntsTest, TriggerReportsOncePerCarAndAnyEntrySlowsTheGame)
{
    StuntDetector* d = Detector(1);
    auto* ramp = engine::GameObject::Create("Ramp")->AddComponent<StuntTrigger>();
    ramp->stuntName = "Hit";
    ramp->slowMode = true;
    // A car's body and its probe are both tagged: one pass is one stunt.
    auto* car = engine::GameObject::Create("Car");
    car->SetTag("Player");
    car->AddComponent<engine::BoxCollider>();
    engine::Collider* probe = Collider("ParkCube", "Player");
    // As a child of the car, the probe leads back to the same vehicle, so its entry right after
    // the body's is not a second stunt.
    probe->GetTransform()->SetParent(car->GetTransform(), false);
    ramp->OnTriggerEnter(car->GetComponent<engine::BoxCollider>());
    ramp->OnTriggerEnter(probe);
    EXPECT_EQ(d->completedStunts, 1);
    // Both colliders leave before the next entry, so the car is fully out and the probe alone is
    // enough to begin a new pass.
    ramp->OnTriggerExit(probe);
    ramp->OnTriggerExit(car->GetComponent<engine::BoxCollider>());
    ramp->OnTriggerEnter(probe);
    EXPECT_EQ(d->completedStunts, 2);  // a new pass

    // Slow motion from an untagged collider too; its end writes 1 whatever the scale was before.
    Step(60, 0.02);
    TimeManager::Set_scale(0.8f);
    ramp->OnTriggerEnter(Collider("Crate", "Untagged"));
    EXPECT_EQ(d->completedStunts, 2);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    // The 45 frames are real steps of 0.01 s each at half speed. Ten more bring the game time to
    // 0.55 s, so the slow motion ends between 0.45 s and 0.55 s.
    Step(45, 0.02);  // 0.45 s of game time
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    Step(10, 0.02);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(StuntsTest, CrushedCarAddsUpSeparateWheelContacts)
{
    StuntDetector* d = Detector(1);
    // CarItem reports its crush under this name, so the detector's one stunt has to use the same
    // text.
    d->infos[0].stuntName = "汽车";
    auto make = [] {
        auto* go = engine::GameObject::Create("Car");
        auto* item = go->AddComponent<CarItem>();
        item->normalState = engine::GameObject::Create("Normal");
        item->breakState = engine::GameObject::Create("Broken");
        return item;
    };
    CarItem* car = make();
    // The broken model is hidden by the item's first frame, so that frame has to run before the
    // starting state is checked.
    Step(1, 0.02);
    EXPECT_FALSE(car->breakState->ActiveSelf());
    car->OnWheelHitEnter();
    // Contact time adds up over separate touches: 12 frames give 0.24 s, the 30 frames without
    // wheels add nothing, and 12 more give 0.48 s. Three further frames reach 0.54 s and the car
    // breaks, which puts the limit between those two values.
    Step(12, 0.02);
    car->OnWheelHitExit();
    Step(30, 0.02);  // no wheels: no time counted
    EXPECT_FALSE(car->hasbreak);
    car->OnWheelHitEnter();
    Step(12, 0.02);  // 0.48 s under wheels in all
    EXPECT_FALSE(car->hasbreak);
    Step(3, 0.02);
    EXPECT_TRUE(car->hasbreak);
    // Breaking also changes the car's length, so the scale is checked along with the swap of
    // models.
    EXPECT_FLOAT_EQ(car->GetTransform()->GetLocalScale().z, 3.6f);
    EXPECT_TRUE(car->breakState->ActiveSelf());
    EXPECT_FALSE(car->normalState->ActiveSelf());
    EXPECT_EQ(d->completedStunts, 1);

    // Frozen time counts nothing.
    CarItem* frozen = make();
    Step(1, 0.02);
    TimeManager::Set_scale(0);
    // The wheel stays on for 100 frames, which would be 2 s at normal speed and far past the
    // limit.
    frozen->OnWheelHitEnter();
    Step(100, 0.02);
    EXPECT_FALSE(frozen->hasbreak);
    TimeManager::Set_scale(1);
}

TEST_F(StuntsTest, RoadPropReportsItsFirstHitWhoeverCausedItAndSoundsByItsRules)
{
    // With no limits, the crate and the car both sound, giving 2. Player only leaves the car's
    // sound, and once only leaves the crate's. With both rules the result is 0: the crate's hit
    // uses up the single chance without sounding, and the car comes too late.
    struct Case {
        bool onlyOnce;
        bool onlyWithPlayer;
        int soundsFromCrateThenCar;  // voices of the hit sound after a crate's hit and then a car's
    } cases[] = {{false, false, 2}, {false, true, 1}, {true, false, 1}, {true, true, 0}};
    for (const Case& c : cases) {
        StuntDetector* d = Detector(1);
        d->infos[0].stuntName = "Cone";
        engine::AudioManager::StopAllSounds();
        auto* go = engine::GameObject::Create("Cone");
        auto* body = go->AddComponent<engine::Rigidbody>();
        auto* prop = go->AddComponent<RoadDyItem>();
        prop->itemName = "Cone";
        prop->playSoundOnlyOneTime = c.onlyOnce;
        prop->onlyWithPlayer = c.onlyWithPlayer;
        prop->destoryTime = 1;
        EXPECT_TRUE(body->GetIsKinematic());  // held until its first frame
        Step(1, 0.02);
        EXPECT_FALSE(body->GetIsKinematic());
        // The collision is built by hand with just the other object and its transform filled in,
        // so the prop is told who hit it but gets no contact details.
        auto hit = [&](const char* name, const char* tag) {
            auto* other = engine::GameObject::Create(name);
            other->SetTag(tag);
            engine::Collision collision;
            collision.gameObject = other;
            collision.transform = other->GetTransform();
            prop->OnCollisionEnter(collision);
        };
        hit("Crate", "Untagged");
        hit("Car", "Player");
        // Two hits give one stunt under each combination of flags, so the sound rules have no say
        // in the scoring.
        EXPECT_EQ(d->completedStunts, 1) << c.onlyOnce << c.onlyWithPlayer;
        EXPECT_EQ(engine::AudioManager::PlayingVoiceCount("Smash_Wood"), c.soundsFromCrateThenCar)
            << c.onlyOnce << c.onlyWithPlayer;
        engine::Ref<engine::GameObject> ref(go);
        // The prop was told to go 1 s after being hit, and 55 frames are 1.1 s. The Ref turns null
        // when it is destroyed.
        Step(55, 0.02);
        EXPECT_EQ(ref.Get(), nullptr);
        engine::DestroyImmediate(d->GetGameObject());
    }
}

TEST_F(StuntsTest, StarIsEatenOnlyByThePlayersVehicle)
{
    // Two hits are needed so that one star shows as progress, index 1, and the second one as a
    // completed stunt.
    StuntDetector* d = Detector(2);
    d->infos[0].stuntName = "星星";
    auto star = [] {
        auto* s = engine::GameObject::Create("Star")->AddComponent<StarItem>();
        s->eatEffect.path = "Stunt/StarEatEffect";
        return engine::Ref<StarItem>(s);
    };
    engine::Ref<StarItem> a = star(), b = star();
    auto* car = engine::GameObject::Create("Car");
    car->SetTag("Player");
    engine::Collider* wheel = Collider("Wheel", "Untagged");
    wheel->GetTransform()->SetParent(car->GetTransform(), false);  // the root carries the tag

    // An untagged object with no tagged root is ignored: the star survives a frame, the count
    // stays at 0 and no effect appears.
    a->OnTriggerEnter(Collider("Crate", "Untagged"));
    Step(1, 0.02);
    ASSERT_NE(a.Get(), nullptr);
    EXPECT_EQ(d->infos[0].nowIndex, 0);
    EXPECT_EQ(engine::GameObject::Find("StarEatEffect"), nullptr);
    StarItem* eaten = a.Get();
    eaten->OnTriggerEnter(wheel);
    // This call uses the star after it has been eaten, so a star must stay valid until the frame
    // ends; it is found gone only after the next step.
    eaten->OnTriggerEnter(wheel);  // a second collider in the same step eats nothing more
    EXPECT_EQ(d->infos[0].nowIndex, 1);
    EXPECT_NE(engine::GameObject::Find("StarEatEffect"), nullptr);
    // A different star touched by the same wheel is a new target, so it counts as the second hit
    // and completes the stunt.
    b->OnTriggerEnter(wheel);
    EXPECT_EQ(d->completedStunts, 1);
    Step(1, 0.02);
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(b.Get(), nullptr);
}

TEST_F(StuntsTest, PictureIndexIsKeptWithinTheListAndCyclesThroughEight)
{
    // The stored index is wrapped into the list: 13 of 8 shows 5, -3 of 8 also shows 5, and 6 of 5
    // shows 1. The next value is the shown one plus 1, but from 7 upwards it is 0, whatever the
    // list's length: showing 9 of 10 stores 0, where 10 modulo 8 would have given 2.
    struct Case {
        int stored;
        int pictures;
        int shown;
        int next;
    } cases[] = {
        {0, 8, 0, 1}, {6, 8, 6, 7}, {7, 8, 7, 0}, {13, 8, 5, 6}, {-3, 8, 5, 6}, {6, 5, 1, 2}, {9, 10, 9, 0},
    };
    for (const Case& c : cases) {
        engine::SettingsStore::Current()->SetInt("StuntShowIndex", c.stored);
        auto* go = engine::GameObject::Create("Picture");
        auto* image = go->AddComponent<engine::Image>();
        auto* loader = go->AddComponent<StuntImageLoader>();
        // The sprites are blank but separate objects, so comparing pointers is enough to tell
        // which one was chosen.
        for (int i = 0; i < c.pictures; ++i) loader->list.push_back(std::make_shared<engine::Sprite>());
        Step(1, 0.02);
        EXPECT_EQ(loader->nowStuntShow, c.shown) << c.stored << "/" << c.pictures;
        EXPECT_EQ(image->GetSprite(), loader->list[size_t(c.shown)]);
        EXPECT_EQ(engine::SettingsStore::Current()->GetInt("StuntShowIndex", -1), c.next);
    }
    // Across runs the cycle goes on.
    engine::SettingsStore::Current()->SetInt("StuntShowIndex", 7);
    // The value is written before the relaunch and read after it, so it has to come from what the
    // store kept.
    Relaunch();
    EXPECT_EQ(engine::SettingsStore::Current()->GetInt("StuntShowIndex", -1), 7);
}

TEST_F(StuntsTest, PopupsMergeARepeatOfTheNewestNameAndFadeAgainFromFull)
{
    auto* canvas = engine::GameObject::Create("Canvas");
    auto* show = canvas->AddComponent<StuntInfoShow>();
    auto* model = engine::GameObject::Create("Text");
    model->AddComponent<engine::Text>();
    // The popups take their look from this model text, so it is set before the first popup is
    // added.
    show->simpleText = model->GetComponent<engine::Text>();
    show->AddNewSuntInfo("Jump", 100);
    Step(60, 0.02);  // 1.2 s: past its keep time, fading
    ASSERT_EQ(show->list.size(), 1u);
    EXPECT_LT(show->list[0].info->GetColor().a, 1.0f);
    // A repeat of the newest name adds to that entry, 100 + 50 = 150, and restores full opacity.
    // As its keep time is already used up, it starts to fade again at once.
    show->AddNewSuntInfo("Jump", 50);
    ASSERT_EQ(show->list.size(), 1u);
    EXPECT_EQ(show->list[0].info->GetText(), "Jump+150");
    EXPECT_FLOAT_EQ(show->list[0].info->GetColor().a, 1.0f);
    EXPECT_LE(show->list[0].keepTime, 0.0f);  // its keep time is not renewed
    show->AddNewSuntInfo("Ramp", 20);
    ASSERT_EQ(show->list.size(), 2u);
    // New entries go to the front, so "Ramp" is at index 0 and has become the newest name that a
    // repeat would merge with.
    EXPECT_EQ(show->list[0].info->GetText(), "Ramp+20");
    Step(60, 0.02);  // the faded entry is gone, the new one still shows
    ASSERT_EQ(show->list.size(), 1u);
    EXPECT_EQ(show->list[0].stuntName, "Ramp");
}

TEST_F(StuntsTest, RampAidLinesUpOnlyNearlyStraightEntries)
{
    // Entries are corrected on both sides of straight ahead. 25 degrees still counts as straight
    // and 40 does not, so the limit lies between them.
    struct Case {
        float yaw;
        bool aligned;
    } cases[] = {{20, true}, {-25, true}, {40, false}};
    for (const Case& c : cases) {
        auto* aid = engine::GameObject::Create("Aid")->AddComponent<PositionFixedTrigger>();
        aid->GetTransform()->SetPosition({0, 0, 0});
        auto* car = engine::GameObject::Create("Car");
        car->SetTag("Player");
        auto* body = car->AddComponent<engine::Rigidbody>();
        auto* col = car->AddComponent<engine::BoxCollider>();
        // The car enters 1.5 units to the side of the aid's centre line, which runs along z.
        // Lining up brings x to 0 and leaves the height and the distance along the ramp as they
        // were.
        car->GetTransform()->SetPositionAndRotation({1.5f, 0.5f, 2.0f}, engine::Quaternion::Euler(0, c.yaw, 0));
        body->SetVelocity(car->GetTransform()->Forward() * 10.0f);
        aid->OnTriggerEnter(col);
        // The target is recorded for the 40 degree entry as well, so it means that a car is inside
        // and not that it was lined up.
        EXPECT_EQ(aid->target.Get(), car);
        const engine::Vector3 p = car->GetTransform()->GetPosition();
        EXPECT_EQ(std::abs(p.x) < 1e-4f, c.aligned) << c.yaw;
        EXPECT_NEAR(p.z, 2.0f, 1e-4f);
        EXPECT_NEAR(p.y, 0.5f, 1e-4f);
        if (c.aligned) {
            // The full speed is turned along the ramp: at 20 degrees, keeping only the z part of
            // the old velocity would leave about 9.4 and not 10.
            EXPECT_NEAR(body->GetVelocity().z, 10.0f, 1e-3f);
            EXPECT_NEAR(body->GetVelocity().x, 0.0f, 1e-3f);
        }
        aid->OnTriggerExit(col);
        EXPECT_EQ(aid->target.Get(), nullptr);
        engine::DestroyImmediate(car);
        engine::DestroyImmediate(aid->GetGameObject());
    }
}

}  // namespace
}  // namespace level_tests
