#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// The publisher's store page and social links.
class PublisherInfos : public engine::Behaviour {
public:
    std::string publisherSupportEmail;
    std::string publisherMarkDetailUrl;
    std::string AndroidPublisherID;
    std::string AndroidPublisherName;
    std::string iOSPubliserID;
    std::string facebookWebsiteLink;
    std::string twitterWebsiteLink;

    /// The publisher page: the set link, else a store search by name or the developer page by id.
    std::string GetPublisherPageUrl() const;
    void GoToPublisherPage();
    void OpenFacebookWebsite();
    void OpenTwitterWebsite();
    static void Reflect(engine::TypeBuilder<PublisherInfos>& t);
};
