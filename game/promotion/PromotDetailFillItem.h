#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/promotion/PromotRecords.h"
#include "game/promotion/PromotResourceInfoLoader.h"

namespace PromotSystem {

class PromotDetailFillItem;
using PromotClickEvent = engine::Event<PromotDetailFillItem*>;

/// The one view of a promoted game that every promotion surface uses: images and video paths from
/// the cached resources, name, rating, installs and price, download buttons for a free or a paid
/// game, store-platform flags and a random decoration. Downloads that failed are retried while the
/// card keeps its game.
class PromotDetailFillItem : public engine::Behaviour {
public:
    /// The objects shown only for one store platform.
    struct PromotPlatformTypeFlags {
        PromotPlatformType platformType = PromotPlatformType::Android;
        std::vector<engine::Ref<engine::GameObject>> platformFlags;
        static void Reflect(engine::TypeBuilder<PromotPlatformTypeFlags>& t);
    };

    /// A slot bound to one resource type of the game.
    struct DetailResourceInfo {
        PromotResourceType resourceType = PromotResourceType::Icon;
        PromotResourceInfoLoader::Ptr infoLoader;
        virtual ~DetailResourceInfo() = default;
        /// Retries a failed download after the manager's delay; true when the loader has succeeded.
        virtual bool CheckInfo();
        static void Reflect(engine::TypeBuilder<DetailResourceInfo>& t);
    };

    struct ImageInfo : DetailResourceInfo {
        engine::Ref<engine::Image> image;
        /// Gives the image the loaded picture once it differs from what it shows.
        bool CheckInfo() override;
        static void Reflect(engine::TypeBuilder<ImageInfo>& t);
    };

    struct VideoInfo : DetailResourceInfo {
        using VideoStateChangeEvent = engine::Event<std::string>;
        VideoStateChangeEvent stateChangeEvent;
        /// Reports the available video path (empty while there is none) whenever it changes.
        bool CheckInfo() override;
        /// Adds a listener whose exceptions are logged with the path it was given.
        int AddStateChangeListener(std::function<void(const std::string&)> listener);
        const std::string& reportedPath() const { return preVideo; }
        static void Reflect(engine::TypeBuilder<VideoInfo>& t);

    private:
        std::string preVideo;
        std::string nowVideo;
        bool hasInited = false;
    };

    PromotClickEvent onClickEvent;
    std::vector<PromotPlatformTypeFlags> platformFlags;
    std::vector<engine::Ref<engine::GameObject>> randomShowItems;
    std::vector<ImageInfo> imageInfos;
    std::vector<VideoInfo> videoInfos;
    engine::Ref<engine::Image> rating_value;
    engine::Ref<engine::Text> gameName;
    engine::Ref<engine::Text> rating_ValueText;
    engine::Ref<engine::Text> rating_Count;
    engine::Ref<engine::Text> install;
    engine::Ref<engine::Text> price;
    std::vector<engine::Ref<engine::GameObject>> payforDownLoadButtons;
    std::vector<engine::Ref<engine::GameObject>> freeDownLoadButtons;
    /// The resource ids the slots show, image slots first; kept after ClearInfo.
    std::vector<std::string> resource_ids;
    /// The game shown; null when cleared.
    std::shared_ptr<PromotGame> gameInfo;

    engine::RectTransform* rectTransform();

    /// Shows `info`; a game with neither id nor name is refused with "Null Game Info" and the card
    /// keeps what it showed.
    void FillInfo(const std::shared_ptr<PromotGame>& info);
    void ReFillInfo() { FillInfo(gameInfo); }
    /// Forgets the game and the slots' loaders; images keep their pictures.
    void ClearInfo();
    void UpdateResourceIds();
    void InvokeClickEvent();
    /// Counts a click on the shown game; nothing without a game.
    void SendClickPromotEvent();
    void SendDisplayedPromotEvent() { SendDisplayedPromotEvent(false); }
    /// Counts a display of the shown game; nothing without a game.
    void SendDisplayedPromotEvent(bool checkSendCondition);
    /// Opens the shown game's store page; nothing without a game.
    void OpenPromotItem();
    void SetDownLoadButtons(bool isFree);
    void SetRandomShowItems();
    static void SetPlatformType(const std::vector<PromotPlatformTypeFlags>& flags, PromotPlatformType targetType);

    // Small helpers shared by the promotion surfaces; each skips an absent target and changes only
    // what differs.
    static void FillInfo(engine::Text* text, const std::string& value);
    static void FillInfo(engine::Image* image, float fillAmount);
    static void SetActive(engine::GameObject* object, bool active);
    static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);
    template <class T>
    static void SetActive(T* component, bool active)
    {
        if (component) SetActive(component->GetGameObject(), active);
    }
    template <class T>
    static void SetEnable(T* behaviour, bool enabled)
    {
        if (behaviour && behaviour->IsEnabled() != enabled) behaviour->SetEnabled(enabled);
    }
    /// A uniform pick of 0..n-1 drawn as r mod n with r in 0..100n-1; -1 for n <= 0.
    static int RandomIndex(int n);

    template <class T>
    static void CheckDetailInfos(std::vector<T>& slots)
    {
        for (T& slot : slots) slot.CheckInfo();
    }
    template <class T>
    static void AddResourceIds(std::vector<std::string>& ids, const std::vector<T>& slots)
    {
        for (const T& slot : slots)
            if (slot.infoLoader) ids.push_back(slot.infoLoader->resourceInfo.resource_id);
    }
    template <class T>
    static void GetInfoLoaders(const PromotGame* game, std::vector<T>& slots)
    {
        for (T& slot : slots) slot.infoLoader = LoaderFor(game, slot.resourceType);
    }

    void Update() override;
    static void Reflect(engine::TypeBuilder<PromotDetailFillItem>& t);

private:
    static PromotResourceInfoLoader::Ptr LoaderFor(const PromotGame* game, PromotResourceType type);
    void CheckInfos();
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace PromotSystem
