/*
 * Opens one of three stored pages through SafeUrl. The methods differ only in the field they pass,
 * and reflection exposes those fields so the addresses can be set on the object.
 */
#include "game/services/ads/PublisherInfos.h"

#include "game/services/ads/SafeUrl.h"

void PublisherInfos::GoToPublisherPage() const
{
    SafeUrl::Open(publisherPageUrl);
}

void PublisherInfos::OpenFacebookWebsite() const
{
    SafeUrl::Open(facebookUrl);
}

void PublisherInfos::OpenTwitterWebsite() const
{
    SafeUrl::Open(twitterUrl);
}

void PublisherInfos::Reflect(engine::TypeBuilder<PublisherInfos>& t)
{
    t.Field("publisherPageUrl", &PublisherInfos::publisherPageUrl)
        .Field("facebookUrl", &PublisherInfos::facebookUrl)
        .Field("twitterUrl", &PublisherInfos::twitterUrl);
}
