#pragma once
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/SDKComponent.h"

/// The retired house-ad banner: switches itself off when created. Its load routine is kept, hardened
/// (https only, the reply checked, links through the link rule), but nothing starts it.
class houseadnew : public SDKComponent {
public:
    /// The banner zone identifier (the "s" query value; set on the scene object).
    std::string bannerid;
    /// The "o" query value (set on the scene object).
    std::string oValue;
    /// The house-ad endpoint's host (configuration; empty: no request is made).
    std::string houseAdHost;
    /// The click address of the last reply.
    std::string bannerurl;

    /// The two addresses a reply carries.
    struct Reply {
        std::string clickUrl;
        std::string pictureUrl;
    };
    /// Parts of the reply separated by "-vg-": part 1 the click address, part 2 the picture's.
    /// Nothing when the reply is short or either address is not https.
    static std::optional<Reply> ParseReply(const std::string& text);
    /// The request address, or empty without a host.
    std::string RequestUrl() const;

    void OnClick();
    engine::Routine loadbanner();
    engine::Routine makeclick();
    void FreashData() override {}

    void Awake() override;

    static void Reflect(engine::TypeBuilder<houseadnew>& t);
};
