#pragma once
#include <string>

/// Scene changes asked for by the front end. A name outside the build list is logged and changes
/// nothing: no fade, no clearing of tweens, no loading screen.
class SceneSwitch {
public:
    /// True when `name` is in the build list; otherwise logs once and answers false.
    static bool IsShipped(const std::string& name);
    /// ChangeScene::StartChange(name, addTime) for a shipped scene.
    static bool StartChange(const std::string& name, float addTime);
    /// Loading::LoadScene(name, "Loading") for a shipped scene.
    static bool LoadThroughLoading(const std::string& name);
};
