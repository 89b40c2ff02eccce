/*
 * Builds small vehicle objects by hand and checks them against the game's own car records: the
 * tuning that reaches a car, the siren button and the driver card. The records are loaded by the
 * fixture's runtime and changed in memory through Tune. Components act on activation, on a frame
 * step or on a posted notification, so each test sets its fields first and triggers afterwards.
 */
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/CarController.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/vehicles/CarComponent.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/InGamePlayerIdu.h"
#include "game/vehicles/OpenAmbulanceDecorate.h"
#include "game/vehicles/PartyBus.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Points the fixture at the game's content instead of the test content: from tests/content, two
// folders up and into content.
class VehiclePropsTest : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return testing_support::TestContentDir() + "/../../content"; }

    // Changes the loaded record itself, so cars set up or refreshed later see the new values. It
    // returns void because ASSERT_TRUE needs that.
    static void Tune(const std::string& key, float speed, float speedAdd, float handl, float handlAdd, int level)
    {
        auto car = GDEDataExtensions::TryGetCustom<GDECarData>(key);
        ASSERT_TRUE(car);
        car->Set_speed(speed);
        car->Set_speedAdd(speedAdd);
        car->Set_handl(handl);
        car->Set_handlAdd(handlAdd);
        car->Set_nowLevel(level);
    }

    // The object stays inactive until CarName is set, so that PartyBus doesn't wake with the name
    // missing. The limits of 1 are markers: a car still showing them got no record.
    CarController* Car(const std::string& carName)
    {
        GameObject* go = GameObject::Create("Car");
        go->SetActive(false);
        auto* controller = go->AddComponent<CarController>();
        controller->SetMaxSpeed(1.0f);
        controller->SetMaxSteerAngle(1.0f);
        go->AddComponent<PartyBus>()->CarName = carName;
        go->SetActive(true);
        return controller;
    }
};

TEST_F(VehiclePropsTest, CarRecordWithUpgradesReachesTheCar)
{
    // Expected values are base plus add times level: car1 gives 60 + 5 * 2 = 70 and 30 + 2 * 2 =
    // 34, car3 gives 80 + 4 * 3 = 92 and 20 + 1 * 3 = 23.
    Tune("car1", 60, 5, 30, 2, 2);
    Tune("car3", 80, 4, 20, 1, 3);
    struct Case {
        const char* carName;
        const char* nowcar;  // the player's current car
        float speed;
        float steer;
        const char* warning;
    } cases[] = {
        {"car1", "car3", 70, 34, nullptr},
        {"", "car3", 92, 23, nullptr},   // not set: the player's car
        {"", "bogus", 70, 34, nullptr},  // a damaged current car falls back to car1
        {"carX", "car3", 1, 1, "no car record \"carX\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.carName) + "/" + c.nowcar);
        // Cleared for each case, so a warning left by an earlier one can't satisfy the check.
        log.Clear();
        Main::Sington()->GetUserData()->Set_nowcar(c.nowcar);
        CarController* car = Car(c.carName);
        EXPECT_FLOAT_EQ(car->GetMaxSpeed(), c.speed);
        EXPECT_FLOAT_EQ(car->GetMaxSteerAngle(), c.steer);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning));
        }
        DestroyImmediate(car->GetGameObject());
    }

    CarController* car = Car("car1");
    Tune("car1", 60, 5, 30, 2, 4);  // an upgrade in the garage
    // The car already exists, so the notification has to make it read its record again: at level 4
    // that is 60 + 5 * 4 = 80 and 30 + 2 * 4 = 38.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "FreashPartyBusSurface");
    EXPECT_FLOAT_EQ(car->GetMaxSpeed(), 80.0f);
    EXPECT_FLOAT_EQ(car->GetMaxSteerAngle(), 38.0f);
}

TEST_F(VehiclePropsTest, SirenButtonTogglesTheHubCarsSiren)
{
    GameObject* carGo = GameObject::Create("Car");
    auto* controller = carGo->AddComponent<CarController>();
    auto* siren = carGo->AddComponent<CarComponent>();
    // The button has no reference to the car; it reaches the siren through the hub's current car.
    DriveCarChange::single()->userCar = controller;
    GameObject* button = GameObject::CreateWithTransform("Siren", "RectTransform");
    auto* image = button->AddComponent<Image>();
    auto* decorate = button->AddComponent<OpenAmbulanceDecorate>();
    // Two separate sprite objects, so comparing pointers tells the on picture from the off one.
    decorate->sprite1 = std::make_shared<Sprite>();
    decorate->sprite2 = std::make_shared<Sprite>();
    // Gives the components their first frame before the button is used.
    Step();
    decorate->OpenAmbulanceAudio();
    EXPECT_TRUE(siren->isPlayLight);
    EXPECT_EQ(image->GetSprite(), decorate->sprite1);
    decorate->OpenAmbulanceAudio();
    EXPECT_FALSE(siren->isPlayLight);
    EXPECT_EQ(image->GetSprite(), decorate->sprite2);
}

TEST_F(VehiclePropsTest, DriverCardShowsTheRecordsDriver)
{
    // The expected texts come from the record, so editing the driver's details in the content
    // doesn't break the test.
    auto record = GDEDataExtensions::TryGetCustom<GDECarData>("car1");
    ASSERT_TRUE(record);
    GameObject* card = GameObject::CreateWithTransform("Card", "RectTransform");
    auto* idu = card->AddComponent<InGamePlayerIdu>();
    auto text = [card](const char* name) {
        GameObject* go = GameObject::CreateWithTransform(name, "RectTransform");
        go->GetTransform()->SetParent(card->GetTransform(), false);
        return go->AddComponent<Text>();
    };
    idu->name1 = text("Name1");
    idu->name2 = text("Name2");
    idu->otherInfo = text("Info");
    idu->LoadData(record);
    EXPECT_EQ(idu->name1->GetText(), record->playerName());
    EXPECT_EQ(idu->name2->GetText(), record->playerName());
    EXPECT_EQ(idu->otherInfo->GetText(), "Age:" + std::to_string(record->age()) + "\nFrom:" + record->comefrom());
    idu->LoadData(nullptr);  // no record: the card stays as it is
    EXPECT_EQ(idu->name1->GetText(), record->playerName());
}

}  // namespace
