#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Watches the back key: when it goes down outside the loading scene, with no exit dialog open and
/// neither more-games layer showing, it may run the interstitial chain and then opens the exit dialog
/// from exitGamePrefab (named "ExitGame"). Without a template it logs an error every frame and never
/// opens anything.
class CheckExitGame : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<CheckExitGame>& t);
    void Update() override;

    bool showAdaBeforeDialog = true;
    engine::Prefab exitGamePrefab;
    engine::Ref<engine::GameObject> exitGameInstance;
};
