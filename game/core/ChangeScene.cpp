/*
 * Fades from one scene to another. StartChange creates the overlay object and gives it a speed and
 * a target; Update then raises the opacity to 1, loads the scene and lowers the opacity until the
 * object is destroyed. Awake registers the component with the GUI system, through which OnGUI
 * draws the image at the current opacity. The object has to survive the load, because the same
 * component runs both halves of the fade.
 */
#include "game/core/ChangeScene.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Rect.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiSystem.h"

std::string ChangeScene::lastSceneName;

void ChangeScene::Reflect(engine::TypeBuilder<ChangeScene>& t)
{
    t.Field("image", &ChangeScene::image)
        .Field("nowalpha", &ChangeScene::nowalpha)
        .Field("addtime", &ChangeScene::addtime)
        .Field("isOut", &ChangeScene::isOut)
        .Field("loadName", &ChangeScene::loadName);
}

bool ChangeScene::IsChanging()
{
    return engine::GameObject::Find("changer") != nullptr;
}

void ChangeScene::StartChange(const std::string& scenename, float caddtime)
{
    if (IsChanging()) return;
    engine::GameObject* go = engine::Resources::Instantiate("changer");
    ChangeScene* change = go ? go->GetComponent<ChangeScene>() : nullptr;
    if (!change) {
        engine::Log::Warning("ChangeScene: no usable template \"changer\"; using a bare overlay");
        if (!go) go = engine::GameObject::Create("changer");
        // A template that lacks the component is still used and receives one here; a new object is
        // created just when instantiation gave null.
        change = go->AddComponent<ChangeScene>();
    }
    engine::DontDestroyOnLoad(go);
    change->addtime = caddtime;
    change->loadName = scenename;
    // IsChanging searches for exactly this name, so the overlay must carry it for later calls to
    // be turned away.
    go->SetName("changer");
}

std::string ChangeScene::ResolveScene(const std::string& name, const std::string& who)
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    if (!scenes) return "";
    if (!name.empty() && scenes->BuildIndexOf(name) >= 0) return name;
    std::string fallback;
    if (scenes->BuildIndexOf("Cover") >= 0) {
        fallback = "Cover";
    } else if (scenes->BuildList().size() > 1) {
        fallback = scenes->BuildList()[1];
    }
    engine::Log::Warning(who + ": scene \"" + name + "\" cannot be loaded; falling back to \"" + fallback + "\"");
    return fallback;
}

void ChangeScene::Awake()
{
    engine::GuiSystem::Register(this);
}

void ChangeScene::OnDestroy()
{
    engine::GuiSystem::Unregister(this);
}

void ChangeScene::Start()
{
    // The first Update measures from this moment. Measured from 0, its step would cover the whole
    // running time of the program and could jump straight to black.
    lastTime = engine::Time::RealtimeSinceStartupAsDouble();
}

void ChangeScene::Update()
{
    double now = engine::Time::RealtimeSinceStartupAsDouble();
    // With addtime 5, a frame of 0.02 s changes the opacity by 0.1, so each half of the fade takes
    // about 0.2 s.
    float d = static_cast<float>((now - lastTime) * addtime);
    if (isOut) {
        nowalpha += d;
        if (nowalpha >= 1.0f) {
            nowalpha = 1.0f;
            // Switching direction here makes the next Update brighten, so the load is requested
            // once per overlay.
            isOut = false;
            engine::SceneManager* scenes = engine::SceneManager::Get();
            // Recorded before the load, while the scene being left is still the active one.
            if (scenes) lastSceneName = scenes->GetActiveScene().name;
            engine::Tweens::ClearAll();
            std::string target = ResolveScene(loadName, "ChangeScene");
            // Without a manager or a usable target nothing is loaded, and the overlay fades away
            // over the current scene.
            if (scenes && !target.empty()) scenes->LoadScene(target);
        }
    } else {
        nowalpha -= d;
        if (nowalpha <= 0.0f) {
            nowalpha = 0.0f;
            engine::Destroy(GetGameObject());
        }
    }
    lastTime = now;
}

void ChangeScene::OnGUI()
{
    engine::Color before = engine::Gui::GetColor();
    engine::Gui::SetColor(engine::Color(1, 1, 1, nowalpha));
    engine::Gui::DrawTexture(
        engine::Rect(0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())),
        image);
    // The GUI colour is shared state; restoring it keeps this opacity from tinting whatever is
    // drawn next.
    engine::Gui::SetColor(before);
}
