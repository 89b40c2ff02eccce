#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/vehicles/CarController.h"
#include "game/cameras/CameraSpcData.h"
#include "game/core/BlackScreen.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/levels/CarParkGameRule.h"
#include "game/ui/UITween.h"
#include "game/vehicles/CarComponent.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/Helicopter.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace vehicle_tests {
namespace {

using engine::GameObject;
using engine::Ref;

// Stands in for the level rules: the fields the hub writes and reads by name.
class RulesStub : public CarParkGameRule {
public:
    // The real rules' lifecycle stays out of these vehicle tests.
    void Awake() override {}
    void Start() override {}
    void Update() override {}
    void OnDisable() override {}
    void OnDestroy() override {}
    // The hub reaches these fields by their registered names, so the strings must stay equal to
    // the names it asks for, whatever the members are called.
    static void Reflect(engine::TypeBuilder<RulesStub>& t)
    {
        t.Field("userCar", &RulesStub::userCar)
            .Field("nowCameraIndex", &RulesStub::nowCameraIndex)
            .Field("cameraList", &RulesStub::cameraList)
            .Field("cameraListPlane", &RulesStub::cameraListPlane);
    }
    Ref<GameObject> userCar;
    // Starts away from 0, so that a switch resetting the index to 0 can be seen.
    int nowCameraIndex = 5;
    std::vector<std::string> cameraList{"Camera"};
    std::vector<std::string> cameraListPlane{"Camera"};
};

// Gives a test a started hub and nothing else. The rules stub is registered but not created, so
// tests that do not add it run the hub without level rules.
class DriveCarChangeTest : public VehicleFixture {
protected:
    void SetUp() override
    {
        VehicleFixture::SetUp();
        Eng().Types().Register<RulesStub, CarParkGameRule>("RulesStub");
        hub = GameObject::Create("Hub")->AddComponent<DriveCarChange>();
        Step();
    }

    void MakeBoth()
    {
        car = hub->CreateCar(engine::Vector3(), engine::Quaternion::Identity());
        plane = hub->CreatePlane();
        // A failed ASSERT leaves this helper but not the test that called it, so the pointers may
        // still be null there.
        ASSERT_NE(car, nullptr);
        ASSERT_NE(plane, nullptr);
        Step();
    }

    DriveCarChange* hub = nullptr;
    GameObject* car = nullptr;
    GameObject* plane = nullptr;
};

TEST_F(DriveCarChangeTest, CreatedVehiclesStartUncontrolledAndHidden)
{
    MakeBoth();
    EXPECT_TRUE(Lines("创建汽车") == 1);
    // Creating a vehicle hands out no control: that takes a later ChangeUserDrive, and until then
    // the kind stays at nothing.
    EXPECT_FALSE(hub->userCar->GetCanControl());
    EXPECT_FALSE(hub->userHelicopter->isCanUse);
    EXPECT_FALSE(plane->ActiveSelf());
    EXPECT_EQ(hub->nowDrivetype, DriveType::nothing);
}

TEST_F(DriveCarChangeTest, RequestsThatSwitchNothing)
{
    struct Case {
        DriveType now;
        DriveType wanted;
        bool createPlane;
        const char* line;
    };
    // The rows ask for the current kind, for nothing, for a helicopter that was not created, and
    // for nothing from nothing. The request is logged in these cases too, although the kind stays
    // as it was.
    const Case cases[] = {
        {DriveType::car, DriveType::car, true, "car切换至car"},
        {DriveType::car, DriveType::nothing, true, "car切换至nothing"},
        {DriveType::car, DriveType::plane, false, "car切换至plane"},
        {DriveType::nothing, DriveType::nothing, false, "nothing切换至nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Drops the vehicles of the previous row; otherwise the row without a helicopter would
        // still find the old one.
        hub->userCar = nullptr;
        hub->userHelicopter = nullptr;
        car = hub->CreateCar(engine::Vector3(), engine::Quaternion::Identity());
        if (c.createPlane) hub->CreatePlane();
        // Set directly instead of through a switch, so the car was never given control. Finding it
        // without control at the end shows that the request did not run any part of a switch.
        hub->nowDrivetype = c.now;
        log.Clear();
        hub->ChangeUserDrive(c.wanted);
        // 60 frames leave time for a delayed switch to show itself.
        Step(60);
        EXPECT_EQ(Lines(c.line), 1);
        EXPECT_EQ(hub->nowDrivetype, c.now);
        EXPECT_FALSE(hub->userCar->GetCanControl());
    }
}

TEST_F(DriveCarChangeTest, SwitchingToTheHelicopterLeavesTheCarUncontrolledInPlace)
{
    MakeBoth();
    auto* rules = GameObject::Create("Rules")->AddComponent<RulesStub>();
    hub->ChangeUserDrive(DriveType::car);
    Step();
    EXPECT_EQ(hub->nowDrivetype, DriveType::car);
    EXPECT_TRUE(hub->userCar->GetCanControl());
    EXPECT_EQ(rules->userCar.Get(), car);
    EXPECT_EQ(rules->nowCameraIndex, 0);

    // The light and the camera index are moved away from their defaults, so the checks below see
    // the switch put both back. The rules' userCar now points to the helicopter, while the car
    // stays active in the scene.
    car->GetComponent<CarComponent>()->isPlayLight = true;
    rules->nowCameraIndex = 2;
    hub->ChangeUserDrive(DriveType::plane);
    Step();
    EXPECT_EQ(hub->nowDrivetype, DriveType::plane);
    EXPECT_TRUE(hub->userHelicopter->isCanUse);
    EXPECT_TRUE(plane->ActiveSelf());
    EXPECT_FALSE(car->GetComponent<CarComponent>()->isPlayLight);
    EXPECT_FALSE(hub->userCar->GetCanControl());
    EXPECT_TRUE(car->ActiveSelf());
    EXPECT_EQ(rules->userCar.Get(), plane);
    EXPECT_EQ(rules->nowCameraIndex, 0);
}

TEST_F(DriveCarChangeTest, CarPanelMadeAfterTheSwitchToTheHelicopterStartsHidden)
{
    // The car's panel is made at the car's first frame; a level that goes to the helicopter before
    // then must not leave it over the helicopter's controls.
    struct Case {
        DriveType before;
        bool shown;
    } cases[] = {{DriveType::plane, false}, {DriveType::car, true}, {DriveType::nothing, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(DriveTypeName(c.before));
        // Panels of earlier rows have been destroyed, but their entries would remain; clearing
        // keeps the count below at exactly one.
        hub->CarUserUI.clear();
        // The kind is set before the car's first frame, in which the panel is made and looks at
        // it. Only the helicopter hides the panel.
        hub->nowDrivetype = c.before;
        hub->CreateCar(engine::Vector3(), engine::Quaternion::Identity());
        Step();
        ASSERT_EQ(hub->CarUserUI.size(), 1u);
        GameObject* panel = hub->CarUserUI.front().Get();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ActiveSelf(), c.shown);
        engine::Destroy(hub->userCar->GetGameObject());
        engine::Destroy(panel);
        // Destroy takes effect at the end of a frame, so the car and its panel are gone before the
        // next row creates new ones.
        Step();
    }
}

TEST_F(DriveCarChangeTest, SwitchHappensAtTheMiddleOfTheFlash)
{
    GameObject* black = GameObject::CreateWithTransform("Black", "RectTransform");
    black->AddComponent<engine::Image>();
    black->AddComponent<UITween>();
    black->AddComponent<BlackScreen>();
    MakeBoth();
    hub->ChangeUserDrive(DriveType::car);
    // Lets the first flash run to its end, so the timings below belong to the second one.
    StepSeconds(1.5);
    ASSERT_EQ(hub->nowDrivetype, DriveType::car);

    hub->ChangeUserDrive(DriveType::plane);
    StepSeconds(0.2);
    EXPECT_EQ(hub->nowDrivetype, DriveType::car);
    log.Clear();
    hub->ChangeUserDrive(DriveType::car);    // still compared with the old kind: ignored
    hub->ChangeUserDrive(DriveType::plane);  // runs the same switch once more
    EXPECT_EQ(Lines("car切换至car"), 1);
    EXPECT_EQ(Lines("car切换至plane"), 1);
    // This panel joins the list after the request but before the switch. It must still end up
    // hidden, so the list is read when the switch happens.
    hub->CarUserUI.emplace_back(GameObject::Create("CarPanel"));
    StepSeconds(0.2);
    EXPECT_EQ(hub->nowDrivetype, DriveType::car);
    // 0.6 s after the first request the switch is done, though it was not at 0.4 s. The repeated
    // request at 0.2 s has not put it off.
    StepSeconds(0.2);
    EXPECT_EQ(hub->nowDrivetype, DriveType::plane);
    EXPECT_FALSE(hub->CarUserUI.back()->ActiveSelf());
}

TEST_F(DriveCarChangeTest, LevelCameraListReplacesTheRulesCarList)
{
    auto* rules = GameObject::Create("Rules")->AddComponent<RulesStub>();
    GameObject* level = GameObject::Create("Level");
    // The level stays inactive until its list is filled, because the component hands the list over
    // on activation. No frame is stepped before the check.
    level->SetActive(false);
    level->AddComponent<CameraSpcData>()->list = {"CameraCar2", "CameraCar3"};
    level->SetActive(true);
    EXPECT_EQ(rules->cameraList, (std::vector<std::string>{"CameraCar2", "CameraCar3"}));
}

TEST_F(DriveCarChangeTest, CurrentHelicopterComesBackWhenHidden)
{
    MakeBoth();
    hub->ChangeUserDrive(DriveType::plane);
    Step();
    // Hidden from outside while it is the current vehicle. The hub has to show it again on its own
    // next frame, as an inactive object gets no updates.
    plane->SetActive(false);
    log.Clear();
    Step();
    EXPECT_TRUE(plane->ActiveSelf());
    EXPECT_EQ(Lines("显示飞机False"), 1);
}

TEST_F(DriveCarChangeTest, PatientsWithoutFiguresOrShortListsGiveNone)
{
    // A hub made at run time has no figures.
    EXPECT_EQ(hub->GetRandomPatient(), nullptr);
    EXPECT_EQ(Lines("no patient figures"), 1);
    EXPECT_EQ(hub->PatientFrom({}), nullptr);

    GameObject* only = GameObject::Create("Patient");
    only->SetActive(false);
    // With a single figure the random draw can give just index 0, which makes the three rounds
    // predictable.
    hub->allPeople = {only};
    for (int i = 0; i < 3; ++i) {
        GameObject* drawn = hub->GetRandomPatient();
        EXPECT_EQ(drawn, only);
        EXPECT_EQ(hub->NowPeopleIndex, 0);
        drawn->SetActive(true);
    }
    // The figure was made active at the end of the last round. Another draw puts it back under the
    // hub and hides it before handing it out again.
    hub->GetRandomPatient();
    EXPECT_EQ(only->GetTransform()->GetParent(), hub->GetTransform());
    EXPECT_FALSE(only->ActiveSelf());

    // A helicopter's figure list shorter than the hub's.
    hub->NowPeopleIndex = 3;
    EXPECT_EQ(hub->PatientFrom({Ref<GameObject>(only)}), nullptr);
}

TEST_F(DriveCarChangeTest, VehiclesFollowTheStoredCarKey)
{
    struct Case {
        const char* stored;
        const char* plane;
        float speed, steer;
        bool logged;
    };
    // The car3 record at level 2 gives a speed of 53 + 6.4 * 2 = 65.8 and a steering angle of 30 +
    // 3.6 * 2 = 37.2. A key without a record falls back to car1, for the car and the helicopter
    // alike.
    const Case cases[] = {
        {"car3", "car3", 53.0f + 6.4f * 2.0f, 30.0f + 3.6f * 2.0f, false},
        {"no-such-car", "car1", 42.0f, 24.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Main::Sington()->GetUserData()->Set_nowcar(c.stored);
        // The level is written before the vehicles are created, since the car takes its values
        // from the record while it is built; no frame is stepped before they are read.
        if (auto rec = GDEDataExtensions::TryGetCustom<GDECarData>(c.plane)) rec->Set_nowLevel(2);
        if (!c.logged) log.Clear();
        GameObject* newCar = hub->CreateCar(engine::Vector3(), engine::Quaternion::Identity());
        GameObject* newPlane = hub->CreatePlane();
        ASSERT_NE(newCar, nullptr);
        ASSERT_NE(newPlane, nullptr);
        auto* controller = newCar->GetComponent<engine::CarController>();
        if (c.logged) {
            EXPECT_GE(Lines("is not a car of the game data"), 1);
            // The car1 record at level 2: 42 + 5 * 2 = 52.
            EXPECT_NEAR(controller->GetMaxSpeed(), 42.0f + 5.0f * 2.0f, 1e-3f);
        } else {
            EXPECT_NEAR(controller->GetMaxSpeed(), c.speed, 1e-3f);
            EXPECT_NEAR(controller->GetMaxSteerAngle(), c.steer, 1e-3f);
        }
        EXPECT_EQ(newPlane->Name(), c.plane);
    }
}

}  // namespace
}  // namespace vehicle_tests
