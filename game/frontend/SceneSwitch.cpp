#include "game/frontend/SceneSwitch.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ChangeScene.h"
#include "game/core/Loading.h"

bool SceneSwitch::IsShipped(const std::string& name)
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    if (scenes && scenes->BuildIndexOf(name) >= 0) return true;
    engine::Log::Warning("Scene \"" + name + "\" is not in this build; staying here");
    return false;
}

bool SceneSwitch::StartChange(const std::string& name, float addTime)
{
    if (!IsShipped(name)) return false;
    ChangeScene::StartChange(name, addTime);
    return true;
}

bool SceneSwitch::LoadThroughLoading(const std::string& name)
{
    if (!IsShipped(name)) return false;
    Loading::LoadScene(name, "Loading");
    return true;
}
