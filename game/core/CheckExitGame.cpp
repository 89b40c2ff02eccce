/*
 * Polls the back key each frame and turns a press into an exit dialog if a series of early returns
 * lets it through. exitGameInstance remembers the dialog, so another can open only once that
 * reference is empty.
 */
#include "game/core/CheckExitGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "game/core/SceneLoading.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotSystemManagers.h"
#include "game/services/ads/SDKManager.h"

void CheckExitGame::Reflect(engine::TypeBuilder<CheckExitGame>& t)
{
    t.Field("showAdaBeforeDialog", &CheckExitGame::showAdaBeforeDialog)
        .Field("exitGamePrefab", &CheckExitGame::exitGamePrefab)
        .Field("exitGameInstance", &CheckExitGame::exitGameInstance);
}

namespace {
// Neither layer is created by asking.
bool AnyMoreGamesShowing()
{
    const PromotSystem::PromotSystemManagers* manager = PromotSystem::PromotSystemManagers::Existing();
    const PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Existing();
    // A layer that does not exist yet counts as not showing.
    return (manager && manager->InShowingPromotMoregames()) || (list && list->InShowingPromotMoregameList());
}
}  // namespace

void CheckExitGame::Update()
{
    if (exitGamePrefab.IsEmpty()) engine::Log::Error(GetName() + " --> Null ExitGame Prefab", this);
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // This is a case-sensitive substring test, so a scene named "LoadingMenu" would block the key
    // too.
    if (SceneLoading::GetCurrentSceneName().find("Loading") != std::string::npos) return;
    if (exitGameInstance) return;
    if (AnyMoreGamesShowing()) return;
    if (exitGamePrefab.IsEmpty()) return;

    // The ad request follows the checks above, so a press they reject asks for no ad.
    if (showAdaBeforeDialog) SDKManager::ShowInterstitialAdByCheckAllAdTypes(false, "", true);
    engine::GameObject* dialog = exitGamePrefab.Instantiate();
    // A failed copy leaves exitGameInstance empty, and the next press may try again.
    if (!dialog) return;
    dialog->SetName("ExitGame");
    exitGameInstance = dialog;
}
