#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "game/promotion/PromotDetailFillItem.h"
#include "game/promotion/PromotSystemManagers.h"

namespace PromotSystem {

enum class ScrollbarValueType { ZeroToOne = 0, OneToZero = 1 };

/// A row, column or grid of game cards in a scroll view: makes the cards from one template, fills
/// and counts them, sizes the scroll content to fit and switches the empty / loading / more / done
/// flags. Subclasses fetch their games from the promotion manager.
class PromotScrollList : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    ScrollbarValueType scrollbarValueType = ScrollbarValueType::OneToZero;
    engine::Ref<engine::RectTransform> itemParent;
    engine::Ref<engine::LayoutGroup> layoutGroup;
    engine::Ref<PromotDetailFillItem> itemPrefab;
    /// Most games the list takes; 0 or less: no limit.
    int maxCountLimit = -1;
    bool showDebugLog = false;
    bool limitMinShowAreaSize = false;
    engine::Ref<engine::LayoutElement> layoutElementPreset;
    PromotGameList infos;
    std::vector<engine::Ref<PromotDetailFillItem>> items;
    std::vector<engine::Ref<engine::GameObject>> emptyItemFlags;
    std::vector<engine::Ref<engine::GameObject>> hasItemsFlags;
    std::vector<engine::Ref<engine::GameObject>> loadingMoreContentFlags;
    bool hasLoadAllContent = false;
    std::vector<engine::Ref<engine::GameObject>> dragToLoadMoreContentFlags;
    std::vector<engine::Ref<engine::GameObject>> hasLoadAllContentFlags;
    std::vector<engine::Ref<engine::LayoutElement>> additionElements;

    virtual void Init();
    virtual void LoadNextPage() { UpdateScrollSizeState(); }
    void SetInfos(const PromotGameList* list);
    void AddInfos(const PromotGameList* list);
    void FillInfos(int startIndex, int endIndex);
    void UpdateScrollSizeState();
    void CaculateScrollContentSize();
    void ScrollToStart();
    void ScrollToEnd();
    void ScrollPageOffset(float pageStep);
    void ScrollToPosition(float scrollbarValue);
    void SetSizeWithCurrentAnchors(engine::RectAxis axis, float size);
    float CaculateAdditionLayoutSize(engine::RectAxis axis);
    bool InRequesting() const { return request && request->InRequesting(); }
    const std::shared_ptr<GetGameInfoRequest>& currentRequest() const { return request; }

    static float GetMinLayoutSize(int elementCount, float elementSize, float elementSpace, float layoutPadding);
    /// How many elements fit in a line; 0 when an element has no extent.
    static int GetMaxElementCount(float layoutSize, float elementSize, float elementSpace, float layoutPadding);

    /// At least `count` copies of `prefab` in `list`, exactly the first `count` active; never removes.
    template <class T>
    static void MakeItems(std::vector<engine::Ref<T>>& list, T* prefab, int count)
    {
        std::erase_if(list, [](const engine::Ref<T>& e) { return !e || e->IsDestroyed(); });
        if (!prefab) return;
        engine::GameObject* source = prefab->GetGameObject();
        if (int(list.size()) < count) {
            if (!source->ActiveSelf()) source->SetActive(true);
            while (int(list.size()) < count) list.emplace_back(engine::Instantiate(prefab));
        }
        if (source->GetTransform()->GetParent() && source->ActiveSelf()) source->SetActive(false);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]) PromotDetailFillItem::SetActive(list[i]->GetGameObject(), int(i) < count);
    }

    /// The editing tool's reset: the scroll view found among the children, the first child of its
    /// content as `itemParent` and that child's layout group as `layoutGroup`. What is not found stays unset.
    void Reset();

    void Start() override { Init(); }
    static void Reflect(engine::TypeBuilder<PromotScrollList>& t);

protected:
    engine::Scrollbar* ActiveScrollbar() const;
    std::shared_ptr<GetGameInfoRequest> request = NewRequest();
    static std::shared_ptr<GetGameInfoRequest> NewRequest();
};

}  // namespace PromotSystem
