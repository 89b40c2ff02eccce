/*
 * Enters the promotion feature's enums, components and plain records into the type registry under
 * fixed string names. It is one straight run of calls, ordered so that a base registered here
 * comes before the types derived from it, and a nested record before its holder. The second
 * template argument, where present, names the base. Field lists are not kept here: types such as
 * PublisherInfos describe their own members in a static Reflect.
 */
#include "game/promotion/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/promotion/AppInfos.h"
#include "game/promotion/EmptyTouchAutoActionDeal.h"
#include "game/promotion/MoreGameAnimation.h"
#include "game/promotion/OpenApp.h"
#include "game/promotion/PromotBanner.h"
#include "game/promotion/PromotCanvasOrientation.h"
#include "game/promotion/PromotDetailFillItem.h"
#include "game/promotion/PromotFullScreenInterstital.h"
#include "game/promotion/PromotInterstital.h"
#include "game/promotion/PromotItem.h"
#include "game/promotion/PromotItem_UnSpecialItem.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotMoregameTapButton.h"
#include "game/promotion/PromotMoregames.h"
#include "game/promotion/PromotMoregamesTap.h"
#include "game/promotion/PromotRecords.h"
#include "game/promotion/PromotScrollList.h"
#include "game/promotion/PromotScrollListPagePoint.h"
#include "game/promotion/PromotScrollListPageSelect.h"
#include "game/promotion/PromotScrollList_PromotGames.h"
#include "game/promotion/PromotScrollList_UnPromotGames.h"
#include "game/promotion/PromotSystemManagers.h"
#include "game/promotion/PromotVideo.h"
#include "game/promotion/PromotVideoAspectAdjust.h"
#include "game/promotion/PromotVideoPlayer.h"
#include "game/promotion/PromotVideoPlayerStates.h"
#include "game/promotion/PublisherInfos.h"
#include "game/promotion/ScreenOrientationConfig.h"

namespace game {

// The string names are typed by hand and do not follow from the C++ type. PublisherInfos, for
// example, goes in without the PromotSystem prefix, so renaming a class leaves its registered name
// as it was until the string is edited too.
void RegisterPromotionTypes(engine::TypeRegistry& registry)
{
    using namespace PromotSystem;
    // Names and numbers are listed by hand instead of being derived from the enum, so a new
    // enumerator needs its own pair here. In this table ShortVideo stands for 4.
    registry.RegisterEnum<PromotResourceType>("PromotSystem.PromotResourceType", {{"Icon", 0},
                                                                                  {"InterstitialHouseAd", 1},
                                                                                  {"RectangleHouseAd", 2},
                                                                                  {"FullScreenHouseAd", 3},
                                                                                  {"ShortVideo", 4}});
    // Unknown is -1 here, which leaves 0 for Android. A zero value therefore reads as a real
    // platform and not as an unset one.
    registry.RegisterEnum<PromotPlatformType>("PromotSystem.PromotPlatformType",
                                              {{"Unknown", -1}, {"Android", 0}, {"IOS", 1}, {"Android_TapTap", 2}});
    registry.RegisterEnum<PromotBannerType>("PromotSystem.PromotBannerType", {{"SmartBanner", 0}, {"Banner", 1}});
    // The two names give the direction of the range, with 0 for ZeroToOne and 1 for OneToZero.
    // Swapping the numbers would reverse the meaning of a value read by number.
    registry.RegisterEnum<ScrollbarValueType>("PromotSystem.ScrollbarValueType", {{"ZeroToOne", 0}, {"OneToZero", 1}});

    registry.Register<PromotSystem::PromotSystemManagers, engine::Behaviour>("PromotSystem.PromotSystemManagers");
    registry.Register<PromotSystem::PromotStatisticsHost, engine::Behaviour>("PromotSystem.PromotStatisticsHost");
    // ResourceReadyConfig is nested in PromotMoreGamesList, so it goes in just ahead of that
    // component. It is registered without a base, unlike the component itself.
    registry.Register<PromotSystem::PromotMoreGamesList::ResourceReadyConfig>(
        "PromotSystem.PromotMoreGamesList.ResourceReadyConfig");
    registry.Register<PromotSystem::PromotMoreGamesList, engine::Behaviour>("PromotSystem.PromotMoreGamesList");
    registry.Register<MoreGameAnimation, engine::Behaviour>("MoreGameAnimation");
    registry.Register<OpenApp, engine::Behaviour>("OpenApp");
    registry.Register<AppInfos, engine::Behaviour>("AppInfos");
    registry.Register<PublisherInfos, engine::Behaviour>("PublisherInfos");
    // ScreenOrientationConfig, registered next, has a field of this enum, so the enum goes first.
    // That field's default, AutoRotation, is 5 in this table. The registered name leaves out the
    // engine namespace.
    registry.RegisterEnum<engine::ScreenOrientation>("ScreenOrientation", {{"Unknown", 0},
                                                                           {"Portrait", 1},
                                                                           {"PortraitUpsideDown", 2},
                                                                           {"LandscapeLeft", 3},
                                                                           {"LandscapeRight", 4},
                                                                           {"AutoRotation", 5}});
    // A plain struct and not a component, hence no engine::Behaviour argument.
    registry.Register<ScreenOrientationConfig>("PromotSystem.ScreenOrientationConfig");
    registry.Register<PromotCanvasOrientation, engine::Behaviour>("PromotSystem.PromotCanvasOrientation");

    // The game card and the surfaces that show it; nested records before their holders.
    registry.Register<PromotDetailFillItem::PromotPlatformTypeFlags>(
        "PromotSystem.PromotDetailFillItem.PromotPlatformTypeFlags");
    // Shared base of ImageInfo and VideoInfo below, so it has to stay above both of them.
    registry.Register<PromotDetailFillItem::DetailResourceInfo>("PromotSystem.PromotDetailFillItem.DetailResourceInfo");
    registry.Register<PromotDetailFillItem::ImageInfo, PromotDetailFillItem::DetailResourceInfo>(
        "PromotSystem.PromotDetailFillItem.ImageInfo");
    registry.Register<PromotDetailFillItem::VideoInfo, PromotDetailFillItem::DetailResourceInfo>(
        "PromotSystem.PromotDetailFillItem.VideoInfo");
    // The component follows the four records nested in it. A further nested record belongs above
    // this line to keep that order.
    registry.Register<PromotDetailFillItem, engine::Behaviour>("PromotSystem.PromotDetailFillItem");
    // PromotItem is the base named by the banner, the two interstitials, the video and the
    // unspecial item below. Moving it under them would make them refer to a base that has not been
    // registered yet.
    registry.Register<PromotItem, engine::Behaviour>("PromotSystem.PromotItem");
    // The size preset is nested in PromotBanner and so precedes it, although the banner's base is
    // already registered by then.
    registry.Register<PromotBanner::PromotBannerSizePreset>("PromotSystem.PromotBanner.PromotBannerSizePreset");
    registry.Register<PromotBanner, PromotItem>("PromotSystem.PromotBanner");
    registry.Register<PromotInterstital, PromotItem>("PromotSystem.PromotInterstital");
    registry.Register<PromotFullScreenInterstital, PromotItem>("PromotSystem.PromotFullScreenInterstital");
    registry.Register<PromotVideo, PromotItem>("PromotSystem.PromotVideo");
    registry.Register<PromotItem_UnSpecialItem, PromotItem>("PromotSystem.PromotItem_UnSpecialItem");
    // Base of the two list variants that follow. They name PromotScrollList and not
    // engine::Behaviour, which they reach through it.
    registry.Register<PromotScrollList, engine::Behaviour>("PromotSystem.PromotScrollList");
    registry.Register<PromotScrollList_PromotGames, PromotScrollList>("PromotSystem.PromotScrollList_PromotGames");
    registry.Register<PromotScrollList_UnPromotGames, PromotScrollList>("PromotSystem.PromotScrollList_UnPromotGames");
    registry.Register<PromotMoregameTapButton, engine::Behaviour>("PromotSystem.PromotMoregameTapButton");
    registry.Register<PromotMoregamesTap>("PromotSystem.PromotMoregamesTap");
    registry.Register<PromotMoregames, engine::Behaviour>("PromotSystem.PromotMoregames");
    // PromotVideoPlayer holds a vector of references to this type in its playerState field, so the
    // states component is entered before the player.
    registry.Register<PromotVideoPlayerStates, engine::Behaviour>("PromotSystem.PromotVideoPlayerStates");
    registry.Register<PromotVideoPlayer, engine::Behaviour>("PromotSystem.PromotVideoPlayer");
    // The spelling has to be kept exactly: FitOutside has a small s, while
    // FitBetweenInsideAndOutSide has a capital one. The registered names of this enum and its
    // class carry no PromotSystem prefix.
    registry.RegisterEnum<PromotVideoAspectAdjust::AspectAdjustType>("PromotVideoAspectAdjust.AspectAdjustType",
                                                                     {{"NoScaling", 0},
                                                                      {"FitVertically", 1},
                                                                      {"FitHorizontally", 2},
                                                                      {"FitInside", 3},
                                                                      {"FitOutside", 4},
                                                                      {"FitBetweenInsideAndOutSide", 5}});
    registry.Register<PromotVideoAspectAdjust, engine::Behaviour>("PromotVideoAspectAdjust");
    registry.Register<PromotScrollListPageSelect, engine::Behaviour>("PromotSystem.PromotScrollListPageSelect");
    registry.Register<PromotScrollListPagePoint, engine::Behaviour>("PromotSystem.PromotScrollListPagePoint");
    // The loop enum is nested in EmptyTouchAutoActionDeal and is entered before it, with Restart
    // as 0 and Yoyo as 1.
    registry.RegisterEnum<EmptyTouchAutoActionDeal::LoopType>("EmptyTouchAutoActionDeal.LoopType",
                                                              {{"Restart", 0}, {"Yoyo", 1}});
    registry.Register<EmptyTouchAutoActionDeal, engine::Behaviour>("EmptyTouchAutoActionDeal");

    // The service's wire records; nested records before the records that hold them.
    registry.Register<PromotRequestBodyGameKey>("PromotSystem.PromotRequestBodyGameKey");
    // The request records form a chain in which each adds to the one before:
    // PromotRequestBodyGameKey, then this type, then PromotRequestBodyResourceTypeAndPage. The
    // three calls must keep that order.
    registry.Register<PromotRequestBodyResourceType, PromotRequestBodyGameKey>(
        "PromotSystem.PromotRequestBodyResourceType");
    registry.Register<PromotRequestBodyResourceTypeAndPage, PromotRequestBodyResourceType>(
        "PromotSystem.PromotRequestBodyResourceTypeAndPage");
    registry.Register<PromotRequestBodyGameResource>("PromotSystem.PromotRequestBodyGameResource");
    registry.Register<PromotRequestBodyGameResourceList>("PromotSystem.PromotRequestBodyGameResourceList");
    // This event record also derives from PromotRequestBodyGameKey, so it depends on the first
    // call of this group and not on the request records just above it.
    registry.Register<PromotEventBodyClientDevice, PromotRequestBodyGameKey>(
        "PromotSystem.PromotEventBodyClientDevice");
    registry.Register<PromotEventBodyPromotIDs>("PromotSystem.PromotEventBodyPromotIDs");
    registry.Register<PromotEventBodyDeviceAndPromotIds>("PromotSystem.PromotEventBodyDeviceAndPromotIds");
    registry.Register<PromotRequestBodyExample>("PromotSystem.PromotRequestBodyExample");
    registry.Register<PromotResponseBodyResourceInfo>("PromotSystem.PromotResponseBodyResourceInfo");
    registry.Register<PromotResponseBodyGameInfo>("PromotSystem.PromotResponseBodyGameInfo");
    // Derives from PromotResponseBodyGameInfo, registered directly before it.
    registry.Register<PromotResponseBodyGameInfoAndResource, PromotResponseBodyGameInfo>(
        "PromotSystem.PromotResponseBodyGameInfoAndResource");
    // Base of the four reply records below. ServerConnector uses it directly as well, as the reply
    // type of the start, click and display events, so it is more than a common parent.
    registry.Register<PromotResponseBodyMessage>("PromotSystem.PromotResponseBodyMessage");
    registry.Register<PromotResponseBodyPromotFlag, PromotResponseBodyMessage>(
        "PromotSystem.PromotResponseBodyPromotFlag");
    registry.Register<PromotResponseBodyOnPromotGames, PromotResponseBodyMessage>(
        "PromotSystem.PromotResponseBodyOnPromotGames");
    registry.Register<PromotResponseBodyUnPromotGames, PromotResponseBodyMessage>(
        "PromotSystem.PromotResponseBodyUnPromotGames");
    registry.Register<PromotResponseBodyAdditionPromotGames, PromotResponseBodyMessage>(
        "PromotSystem.PromotResponseBodyAdditionPromotGames");
}

}  // namespace game
