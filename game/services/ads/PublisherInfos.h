/*
 * Groups three URL strings with const methods that leave them unchanged, plus a static hook that
 * describes the type to the engine's builder.
 */
#pragma once
#include <string>

#include "engine/core/TypeBuilder.h"

/// The publisher's store page and social pages.
struct PublisherInfos {
    std::string publisherPageUrl;
    std::string facebookUrl;
    std::string twitterUrl;

    void GoToPublisherPage() const;
    void OpenFacebookWebsite() const;
    void OpenTwitterWebsite() const;

    static void Reflect(engine::TypeBuilder<PublisherInfos>& t);
};
