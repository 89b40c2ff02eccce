#include "game/core/CheckExitGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "game/core/BackKeyServices.h"
#include "game/core/SceneLoading.h"

void CheckExitGame::Reflect(engine::TypeBuilder<CheckExitGame>& t)
{
    t.Field("showAdaBeforeDialog", &CheckExitGame::showAdaBeforeDialog)
        .Field("exitGamePrefab", &CheckExitGame::exitGamePrefab)
        .Field("exitGameInstance", &CheckExitGame::exitGameInstance);
}

void CheckExitGame::Update()
{
    if (exitGamePrefab.IsEmpty()) engine::Log::Error(GetName() + " --> Null ExitGame Prefab", this);
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (SceneLoading::GetCurrentSceneName().find("Loading") != std::string::npos) return;
    if (exitGameInstance) return;
    if (BackKeyServices::AnyMoreGamesShowing()) return;
    if (exitGamePrefab.IsEmpty()) return;

    if (showAdaBeforeDialog) BackKeyServices::ShowInterstitialChain();
    engine::GameObject* dialog = exitGamePrefab.Instantiate();
    if (!dialog) return;
    dialog->SetName("ExitGame");
    exitGameInstance = dialog;
}
