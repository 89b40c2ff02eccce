/*
 * Base for tests that run the promotion client over real network I/O against a service started for
 * each test. SetUp starts the service on a fresh work folder, points the client at its address and
 * CA file, and creates a host for coroutines; TearDown stops it and blanks the client's settings
 * before the engine goes down. A test starts a routine on host and then drives frames with
 * StepUntil.
 */
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetSystem.h"
#include "game/promotion/ServerConnector.h"
#include "tests/support/EngineFixture.h"
#include "tools/promotion-service/PromotionService.h"

namespace testing_support {

/// Something to run the client's routines on.
class PromotHost : public engine::Behaviour {};

/// A headless engine with the local promotion service running and the client pointed at it.
class PromotionServiceTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        work = std::make_unique<TempDir>();
        promotion_service::PromotionService::Options options;
        // Both sides get the same key and secret so that the client's signatures match; a test
        // wanting a refusal changes only the client's settings.
        options.appKey = kAppKey;
        options.appSecretId = kSecret;
        options.catalogueFile = std::string(GAME_SOURCE_DIR) + "/tools/promotion-service/catalogue.json";
        options.assetsDir = std::string(GAME_SOURCE_DIR) + "/tools/promotion-service/assets";
        options.workDir = work->Path();
        service = std::make_unique<promotion_service::PromotionService>(options);
        ASSERT_TRUE(service->Start()) << service->Error();
        net = engine::NetSystem::Current();
        ASSERT_NE(net, nullptr);
        net->Settings().caFile = service->CaFile();
        PromotSystem::ServerConnector::Settings settings;
        settings.appKey = kAppKey;
        settings.appSecretId = kSecret;
        settings.baseAddressOverride = service->BaseUrl();
        PromotSystem::ServerConnector::Configure(settings);
        // The in-progress flag is static and outlives a test. A request cut off midway would leave
        // it set and get the next test's guarded request refused, so it is cleared here and again
        // in TearDown.
        PromotSystem::ServerConnector::ResetActioning();
        if (!Eng().Types().Find("PromotHost")) Eng().Types().Register<PromotHost, engine::Behaviour>("PromotHost");
        host = engine::GameObject::Create("host")->AddComponent<PromotHost>();
    }
    void TearDown() override
    {
        service->Stop();
        PromotSystem::ServerConnector::Configure({});
        PromotSystem::ServerConnector::ResetActioning();
        EngineTest::TearDown();
    }

    /// Steps frames until `done` holds, waiting for real I/O between them; false when `guardSeconds`
    /// of real time ran out.
    bool StepUntil(const std::function<bool()>& done, double guardSeconds = 10)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
        // The condition is tested before the deadline, so one that already holds returns true
        // without stepping a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            net->WaitForActivity(1);
        }
        return true;
    }

    static constexpr const char* kAppKey = "7f2d3be893ebd93533c11a2a0963b6f8";
    static constexpr const char* kSecret = "3bfa1d3870ae244e2dabcb9741b882d5";

    std::unique_ptr<TempDir> work;
    std::unique_ptr<promotion_service::PromotionService> service;
    engine::NetSystem* net = nullptr;
    PromotHost* host = nullptr;
};

}  // namespace testing_support
