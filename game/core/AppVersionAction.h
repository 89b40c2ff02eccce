#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Runs actions once per application version, each marked done in the settings store before it
/// runs so that a failing action is not retried.
class AppVersionAction : public engine::Behaviour {
public:
    /// One once-per-version action.
    struct VersionAction {
        std::string versionName;
        std::string versionCode;
        std::function<void()> additionAction;
        /// "VersionAction (" + versionName + ":" + versionCode + ")".
        std::string prefsKey() const { return "VersionAction (" + versionName + ":" + versionCode + ")"; }
    };

    static void Reflect(engine::TypeBuilder<AppVersionAction>& t);

    /// The entries of this version, in the order they run (none in this version).
    virtual std::vector<VersionAction> BuildVersionActions();
    /// Runs `actions` in order; each runs at most once per store.
    static void RunVersionActions(const std::vector<VersionAction>& actions);
    /// Builds the list and runs it.
    void SetVersionActions();
    /// Placeholders for future versions.
    void VersionCode_1_Action() {}
    void VersionCode_2_Action() {}

    void Start() override;
};
