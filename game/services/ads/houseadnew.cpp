/*
 * Switches its object off as soon as it wakes, and holds the steps for loading and clicking a
 * house-ad banner. loadbanner fetches a text reply, splits it into a click and a picture address,
 * stores the first in bannerurl and shows the second as a 300 by 250 sprite. OnClick needs a
 * sprite, and makeclick asks the stored address for the final link and passes it to SafeUrl::Open.
 * bannerurl is thus what connects the two routines.
 */
#include "game/services/ads/houseadnew.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rect.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/services/ads/SafeUrl.h"

namespace {
bool IsHttps(const std::string& url)
{
    return url.rfind("https://", 0) == 0 && SafeUrl::IsAllowed(url);
}
}  // namespace

void houseadnew::Awake()
{
    engine::Log::Error(
        GetGameObject()->GetName() + " should be delete :" + std::to_string(engine::Time::RealtimeSinceStartup()),
        GetGameObject());
    GetGameObject()->SetActive(false);
}

std::optional<houseadnew::Reply> houseadnew::ParseReply(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // For "a-vg-b-vg-c" the separator is found at 1, the next search starts at 5, and the parts
    // are a, b and c. The last part is added before the loop ends, so text without a separator
    // gives one part.
    while (true) {
        const size_t at = text.find("-vg-", start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 4;
    }
    // Part 0 is ignored, and so is anything after part 2.
    if (parts.size() < 3) return std::nullopt;
    if (!IsHttps(parts[1]) || !IsHttps(parts[2])) return std::nullopt;
    return Reply{parts[1], parts[2]};
}

std::string houseadnew::RequestUrl() const
{
    if (houseAdHost.empty()) return {};
    return "https://" + houseAdHost + "/md.request.php?s=" + bannerid + "&o=" + oValue +
           "&rt=android_app&u=Mozilla&o2=null&t=0&connection_type=null&listads=&c.mraid=1&sdk=banner&u_wv="
           "MozillaAndroid";
}

engine::Routine houseadnew::loadbanner()
{
    engine::Log::Info("house ad: loading", this);
    const std::string url = RequestUrl();
    engine::Image* image = GetGameObject()->GetComponent<engine::Image>();
    if (url.empty()) {
        engine::Log::Error("house ad Error:no house-ad host configured", this);
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
    request->SetOwner(this);
    request->SetMaxReplyBytes(16 * 1024);
    co_await request->Send();
    // A failed request and an unusable reply take the same path: the old sprite is cleared, which
    // also makes OnClick do nothing.
    std::optional<Reply> reply = request->IsSuccess() ? ParseReply(request->Text()) : std::nullopt;
    if (!reply) {
        if (image) image->SetSprite(nullptr);
        engine::Log::Error(
            "house ad Error:" + (request->IsSuccess() ? std::string("unusable reply") : request->Error()), this);
        co_return;
    }
    // Stored before the picture loads; if that fails, the cleared sprite keeps OnClick from using
    // it.
    bannerurl = reply->clickUrl;
    std::shared_ptr<engine::WebRequest> picture = engine::WebRequest::Get(reply->pictureUrl);
    picture->SetOwner(this);
    picture->SetMaxReplyBytes(4 * 1024 * 1024);
    co_await picture->Send();
    std::shared_ptr<engine::Texture2D> texture =
        engine::Texture2D::Create(300, 250, engine::TextureFormat::RGB24, false);
    if (!picture->IsSuccess() || !texture || !texture->LoadImage(picture->Bytes())) {
        if (image) image->SetSprite(nullptr);
        engine::Log::Error("house ad Error:" + (picture->IsSuccess() ? std::string("not a picture") : picture->Error()),
                           this);
        co_return;
    }
    if (image) {
        image->SetColor(engine::Color(1, 1, 1, 1));
        image->SetSprite(engine::Sprite::Create(texture, engine::Rect(0, 0, 300, 250), engine::Vector2(0.5f, 0.5f)));
    }
}

void houseadnew::OnClick()
{
    engine::Image* image = GetGameObject()->GetComponent<engine::Image>();
    if (image && image->GetSprite()) StartCoroutine(makeclick());
}

engine::Routine houseadnew::makeclick()
{
    // bannerurl is empty until a reply has been parsed, and an empty address fails this test.
    if (!IsHttps(bannerurl)) co_return;
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(bannerurl + "&givelink=1");
    request->SetOwner(this);
    request->SetMaxReplyBytes(4096);
    co_await request->Send();
    if (request->IsSuccess()) SafeUrl::Open(request->Text(), this);
}

void houseadnew::Reflect(engine::TypeBuilder<houseadnew>& t)
{
    t.Field("bannerid", &houseadnew::bannerid)
        .Field("oValue", &houseadnew::oValue)
        .Field("houseAdHost", &houseadnew::houseAdHost)
        .Method("OnClick", &houseadnew::OnClick);
}
