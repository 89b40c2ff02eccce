#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Developer start-up of the network client alone, without the adapter.
class MyAppStart : public engine::Behaviour {
public:
    std::string uniqueUserId = "demo-user";
    /// The network's application key (set on the scene object; kept out of the log).
    std::string appKey;
    bool setAdaptersDebug = false;

    void validateIntegration();

    void Start() override;
    void OnApplicationPause(bool paused) override;

    static void Reflect(engine::TypeBuilder<MyAppStart>& t);
};
