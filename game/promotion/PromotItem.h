#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "game/promotion/PromotDebug.h"
#include "game/promotion/PromotDetailFillItem.h"

namespace PromotSystem {

/// A self-refreshing promotion display: fills its cards with a random ready game, hides its
/// content while none is ready, re-tests every 30th frame while idle and rotates to another game
/// every `updateBanenrTimeInterval` real seconds. Subclasses choose the manager's ready list.
class PromotItem : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> itemRoot;
    /// Real seconds between rotations; 0 or less keeps the first game.
    float updateBanenrTimeInterval = 60;
    float updateBanenrTimeLeft = 0;
    engine::Ref<PromotDetailFillItem> detailItem;
    std::vector<engine::Ref<PromotDetailFillItem>> additionDetailItems;

    virtual bool IsPromotInfoReady() { return false; }
    virtual std::shared_ptr<PromotGame> GetPromotInfo(const PromotGame* /*cullItem*/) { return nullptr; }

    bool waitingToShow() const { return waitToShow; }
    /// Tests readiness and shows a picked game, or clears the cards and hides the content.
    void CheckInfoState();
    /// The close control of a shown item: deactivates its object, which the manager reads as closed.
    void Close() { GetGameObject()->SetActive(false); }

    /// The live item in `item`, activated; else one made from the template named after T, kept
    /// across scene loads. Null (with an error line) when the template cannot be made.
    template <class T>
    static T* CheckAndCreate(engine::Ref<T>& item)
    {
        if (item && !item->IsDestroyed()) {
            engine::GameObject* go = item->GetGameObject();
            if (!go->ActiveSelf()) go->SetActive(true);
            return item.Get();
        }
        item = nullptr;
        engine::GameObject* made =
            engine::Resources::Exists(T::kTemplateName) ? engine::Resources::Instantiate(T::kTemplateName) : nullptr;
        T* component = made ? made->GetComponentInChildren<T>(true) : nullptr;
        if (!component) {
            // Without its template the item is a bare object, so what is shown and what is asked to
            // close stay in step.
            PromotDebug::LogError(std::string("Missing promotion template ") + T::kTemplateName);
            if (made) engine::Destroy(made);
            made = engine::GameObject::Create(T::kTemplateName);
            component = made->AddComponent<T>();
        }
        item = component;
        engine::DontDestroyOnLoad(made);
        if (!made->ActiveSelf()) made->SetActive(true);
        if (!component->GetGameObject()->ActiveSelf()) component->GetGameObject()->SetActive(true);
        return component;
    }
    template <class T>
    static T* Display(engine::Ref<T>& item)
    {
        T* shown = CheckAndCreate(item);
        if (shown) shown->CheckInfoState();
        return shown;
    }
    template <class T>
    static void Hide(const engine::Ref<T>& item)
    {
        if (item && !item->IsDestroyed()) item->GetGameObject()->SetActive(false);
    }
    template <class T>
    static void Destroy(engine::Ref<T>& item)
    {
        if (item && !item->IsDestroyed()) engine::Destroy(item->GetGameObject());
        item = nullptr;
    }

    void Update() override;
    static void Reflect(engine::TypeBuilder<PromotItem>& t);

private:
    void DisplayOn(PromotDetailFillItem* card, const std::shared_ptr<PromotGame>& game);
    bool waitToShow = true;
};

}  // namespace PromotSystem
