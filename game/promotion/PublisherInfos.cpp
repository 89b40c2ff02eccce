/*
 * Builds the link to a publisher's store page and opens it, and opens the two social links.
 * GoToPublisherPage takes the link from GetPublisherPageUrl and hands it to PromotPlatForm, while
 * the social links go through the local OpenUrl to the platform's app launcher.
 */
#include "game/promotion/PublisherInfos.h"

#include "engine/core/Log.h"
#include "engine/platform/ExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "game/promotion/PromotPlatForm.h"

namespace {

void OpenUrl(const std::string& url)
{
    // An unset link does nothing, and neither does a call made while no platform services exist.
    if (url.empty()) return;
    if (engine::PlatformServices* services = engine::PlatformServices::Current()) services->GetApps().OpenUrl(url);
}

}  // namespace

std::string PublisherInfos::GetPublisherPageUrl() const
{
    if (!publisherMarkDetailUrl.empty()) return publisherMarkDetailUrl;
    using PromotSystem::PromotPlatForm;
    // The name is percent-encoded, so a space or an ampersand in it stays inside the query value.
    if (AndroidPublisherID.empty())
        return "market://search?q=pub:" + PromotPlatForm::PercentEncode(AndroidPublisherName);
    return "https://" + PromotPlatForm::androidStoreWebHost +
           "/store/apps/dev?id=" + PromotPlatForm::PercentEncode(AndroidPublisherID);
}

void PublisherInfos::GoToPublisherPage()
{
    // No empty check is needed here, since each branch of GetPublisherPageUrl returns text.
    const std::string link = GetPublisherPageUrl();
    engine::Log::Info("Publisher Page:" + link);
    PromotSystem::PromotPlatForm::OpenMarketPage(link);
}

void PublisherInfos::OpenFacebookWebsite()
{
    OpenUrl(facebookWebsiteLink);
}

void PublisherInfos::OpenTwitterWebsite()
{
    OpenUrl(twitterWebsiteLink);
}

// The three actions are registered beside the fields, so they can be reached by name.
void PublisherInfos::Reflect(engine::TypeBuilder<PublisherInfos>& t)
{
    t.Field("publisherSupportEmail", &PublisherInfos::publisherSupportEmail)
        .Field("publisherMarkDetailUrl", &PublisherInfos::publisherMarkDetailUrl)
        .Field("AndroidPublisherID", &PublisherInfos::AndroidPublisherID)
        .Field("AndroidPublisherName", &PublisherInfos::AndroidPublisherName)
        .Field("iOSPubliserID", &PublisherInfos::iOSPubliserID)
        .Field("facebookWebsiteLink", &PublisherInfos::facebookWebsiteLink)
        .Field("twitterWebsiteLink", &PublisherInfos::twitterWebsiteLink)
        .Method("GoToPublisherPage", &PublisherInfos::GoToPublisherPage)
        .Method("OpenFacebookWebsite", &PublisherInfos::OpenFacebookWebsite)
        .Method("OpenTwitterWebsite", &PublisherInfos::OpenTwitterWebsite);
}
