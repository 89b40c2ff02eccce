#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/IGuiDrawer.h"

namespace engine {
class Asset;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The full-screen "changer" overlay: darkens on real time, loads its scene synchronously at full
/// black (after clearing every tween and delayed call), brightens and destroys itself. Runs at
/// time scale 0 too. At most one exists, found by its object name.
class ChangeScene : public engine::Behaviour, public engine::IGuiDrawer {
public:
    static void Reflect(engine::TypeBuilder<ChangeScene>& t);

    /// Starts a change to `scenename` with `caddtime` opacity per real second, unless an object
    /// named "changer" exists (the change under way wins). Creates the template "changer" (or a
    /// bare overlay when the template is missing) and keeps it across scene loads.
    static void StartChange(const std::string& scenename, float caddtime);

    /// `name` when it is in the build list; else "Cover", else build scene 1, with a log line that
    /// names `who`. Empty when the build list has neither.
    static std::string ResolveScene(const std::string& name, const std::string& who);

    /// True while a "changer" overlay exists.
    static bool IsChanging();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnGUI() override;

    std::shared_ptr<engine::Asset> image;
    float nowalpha = 0.0f;
    float addtime = 5.0f;
    bool isOut = true;
    std::string loadName;
    double lastTime = 0.0;

    /// The scene left by the last change.
    static std::string lastSceneName;
};
