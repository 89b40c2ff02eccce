/*
 * Sends signed JSON requests to the promotion service and hands the parsed replies to callbacks.
 * The public request methods each build a body and pass it to Send, which signs, posts, parses and
 * reports. Settings are static and shared by all requests, so LoadSettings or UseService has to
 * run before a request that depends on them. A static flag with a token lets one guarded request
 * run at a time, while unguarded ones ignore it.
 */
#include "game/promotion/ServerConnector.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/core/Time.h"
#include "engine/net/NetSystem.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Resources.h"
#include "engine/storage/Digest.h"
#include "engine/storage/Json.h"
#include "game/promotion/JsonCustom.h"
#include "game/promotion/PromotDebug.h"

namespace PromotSystem {

// The flag says that a guarded request is running and the token says which one. They change
// together, in Send and ResetActioning.
bool ServerConnector::inActioning_ = false;
uint64_t ServerConnector::actioningToken_ = 0;
// Not cleared by ResetActioning, so a request still running after a reset never shares its token
// with a newer one.
uint64_t ServerConnector::nextToken_ = 0;
ServerConnector::Settings ServerConnector::settings_;

namespace {

std::string DeviceId()
{
    // Without platform services the id is empty, and the event bodies below are then built with an
    // empty id.
    engine::PlatformServices* platform = engine::PlatformServices::Current();
    return platform ? platform->GetDevice().UniqueIdentifier() : std::string();
}

// The body for the log: the device id, when there is one, masked.
std::string BodyForLog(std::string body, const std::string& deviceId)
{
    // An empty id would match at every position, and the loop below would keep inserting text
    // without end.
    if (deviceId.empty()) return body;
    const std::string masked = ServerConnector::MaskId(deviceId);
    // The search resumes behind the inserted mask, so replaced text is not scanned again.
    for (size_t at = body.find(deviceId); at != std::string::npos; at = body.find(deviceId, at + masked.size()))
        body.replace(at, deviceId.size(), masked);
    return body;
}

}  // namespace

// Opens the guard even while a guarded request is still running. That request's later release
// finds a different token and changes nothing.
void ServerConnector::ResetActioning()
{
    inActioning_ = false;
    actioningToken_ = 0;
}

void ServerConnector::LoadSettings()
{
    auto doc = engine::Resources::LoadDocument("PromotSystem/ServiceSettings");
    // On a missing document the settings keep the values they had.
    if (!doc || !doc->IsObject()) {
        PromotDebug::LogError("Promotion service settings \"PromotSystem/ServiceSettings\" missing or not an object");
        return;
    }
    // A key that is absent or not a string leaves its setting untouched, so a partial document is
    // accepted.
    auto text = [&](const char* key, std::string& out) {
        if (const engine::Json* v = doc->Find(key); v && v->IsString()) out = v->AsString();
    };
    text("addressHeader", settings_.addressHeader);
    text("addressIP", settings_.addressIP);
    text("port", settings_.port);
    text("appKey", settings_.appKey);
    text("appSecretId", settings_.appSecretId);
}

void ServerConnector::UseService(const std::string& baseAddress, const std::string& caFile)
{
    settings_.baseAddressOverride = baseAddress;
    // An empty CA file leaves the network system's current one in place. The address override is
    // already stored by then, and it holds even if no network system exists.
    if (caFile.empty()) return;
    if (engine::NetSystem* net = engine::NetSystem::Current())
        net->Settings().caFile = caFile;
    else
        PromotDebug::LogError("No network system to give the CA file to");
}

std::string ServerConnector::BaseAddress()
{
    if (!settings_.baseAddressOverride.empty()) {
        // Trailing slashes are dropped because Send appends the API path directly: "host/base//"
        // becomes "host/base".
        std::string base = settings_.baseAddressOverride;
        while (!base.empty() && base.back() == '/') base.pop_back();
        return base;
    }
    return settings_.addressHeader + "://" + settings_.addressIP + ":" + settings_.port;
}

std::string ServerConnector::GetTimeStamp()
{
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
    const double max = std::numeric_limits<int32_t>::max();
    const double min = std::numeric_limits<int32_t>::min();
    return std::to_string(static_cast<int32_t>(std::clamp(ms, min, max)));
}

std::string ServerConnector::GetSHA1(const std::string& text)
{
    std::string digest = engine::Digest::Sha1(std::string_view(text));
    // A failed digest is logged but still returned, so the caller receives an empty string.
    if (digest.empty()) PromotDebug::LogError("SHA1 Error:the digest could not be made");
    return digest;
}

std::string ServerConnector::GetSign(const std::string& body, const std::string& timeStamp)
{
    return SignText(body, timeStamp, settings_.appSecretId, settings_.appKey);
}

std::string ServerConnector::SignText(const std::string& body, const std::string& timeStamp,
                                      const std::string& appSecretId, const std::string& appKey)
{
    // The result depends on which characters occur, not on their order. Body "ba", time "21",
    // secret "s" and key "k" join to "ba21sk", which sorts to "12abks" before hashing.
    std::string joined = body + timeStamp + appSecretId + appKey;
    // Spaces inside the body's values go too. This affects the signed copy, while the posted body
    // keeps them.
    joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
    // Characters sort by their 16-bit code units: decode UTF-8, sort, encode again.
    std::u16string units;
    // The lead byte gives the sequence length: C3 A9 becomes the single unit 00E9. A sequence cut
    // off by the end of the text fails its length test, and its bytes are then taken one by one as
    // units.
    for (size_t i = 0; i < joined.size();) {
        const unsigned char c = static_cast<unsigned char>(joined[i]);
        uint32_t cp = c;
        size_t len = 1;
        if (c >= 0xF0 && i + 3 < joined.size()) {
            cp = ((c & 0x07u) << 18) | ((joined[i + 1] & 0x3Fu) << 12) | ((joined[i + 2] & 0x3Fu) << 6) |
                 (joined[i + 3] & 0x3Fu);
            len = 4;
        } else if (c >= 0xE0 && i + 2 < joined.size()) {
            cp = ((c & 0x0Fu) << 12) | ((joined[i + 1] & 0x3Fu) << 6) | (joined[i + 2] & 0x3Fu);
            len = 3;
        } else if (c >= 0xC0 && i + 1 < joined.size()) {
            cp = ((c & 0x1Fu) << 6) | (joined[i + 1] & 0x3Fu);
            len = 2;
        }
        i += len;
        if (cp >= 0x10000) {
            // Code points above FFFF take two units: 1F600 less 10000 is F600, giving D83D and
            // DE00. The halves are sorted as separate characters.
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    std::sort(units.begin(), units.end());
    std::string sorted;
    sorted.reserve(joined.size());
    // Reverses the decoding for one value: 00E9 is written as C3 A9, and a lone half such as D83D
    // as ED A0 BD.
    auto put = [&](uint32_t cp) {
        if (cp < 0x80)
            sorted += static_cast<char>(cp);
        else if (cp < 0x800) {
            sorted += static_cast<char>(0xC0 | (cp >> 6));
            sorted += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            sorted += static_cast<char>(0xE0 | (cp >> 12));
            sorted += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            sorted += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            sorted += static_cast<char>(0xF0 | (cp >> 18));
            sorted += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            sorted += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            sorted += static_cast<char>(0x80 | (cp & 0x3F));
        }
    };
    // Sorted surrogate halves no longer pair up; each is written as the code unit it is, like the
    // service's own 16-bit string encoder would (as U+FFFD-free three-byte forms).
    for (char16_t u : units) put(u);
    return GetSHA1(sorted);
}

std::string ServerConnector::MaskId(const std::string& id)
{
    // For example "abcdef12" becomes "abcd...", and an empty id gives just the dots.
    return id.substr(0, 4) + "...";
}

// Parameters are taken by value because the coroutine outlives the call and still needs them after
// the wait. The template is defined in this source file, so its instances come from the request
// methods below.
template <class Reply, class Body>
engine::Routine ServerConnector::Send(std::string path, Body body, Success<Reply> success, Failure failure,
                                      bool guarded)
{
    const std::string address = BaseAddress() + path;
    uint64_t token = 0;
    if (guarded) {
        if (inActioning_) {
            // One guarded request at a time: the second is refused instead of also being sent.
            if (failure) failure(PromotDebug::WaitForLastOneRequest);
            co_return;
        }
        // Tokens start at 1, which leaves 0 to mark an unguarded request.
        token = ++nextToken_;
        inActioning_ = true;
        actioningToken_ = token;
    }
    // May be called repeatedly: after the first call the stored token no longer matches. If
    // request 1's callback starts request 2, the last release of request 1 sees token 2 and leaves
    // it guarded.
    auto release = [token]() {
        if (token != 0 && actioningToken_ == token) ResetActioning();
    };

    PromotDebug::Log("Start Connect:" + address);
    // Serialized once, so that the signature covers exactly the text that is posted. The timestamp
    // is likewise made once and used in both the query and the signature.
    const std::string bodyText = JsonCustom::ToJson(body);
    const std::string timeStamp = GetTimeStamp();
    const std::string signedAddress =
        address + "?timestamp=" + timeStamp + "&sign=" + GetSign(bodyText, timeStamp) + "&appkey=" + settings_.appKey;
    const double started = engine::Time::RealtimeSinceStartupAsDouble();
    // The log gets the masked body and the address without its query, which keeps the signature
    // and the app key out of it.
    PromotDebug::Log("Start Connect Body:" + BodyForLog(bodyText, DeviceId()));

    auto request = engine::WebRequest::Post(signedAddress, std::string_view(bodyText));
    request->SetConnectTimeout(settings_.connectTimeout);
    request->SetTimeout(settings_.timeout);
    co_await request->Send();

    PromotDebug::CallGuarded("Connect " + address + ", Exception:", [&] {
        const std::string replyText = request->Text();
        if (!request->IsSuccess()) {
            // Released before the callback, so that the callback can start another guarded request
            // instead of being refused.
            release();
            if (failure) failure("www.Error:" + request->Error() + " www.Text " + replyText);
            return;
        }
        PromotDebug::Log("url:" + address + " -> Result Text:" + replyText);
        bool read = false;
        std::unique_ptr<Reply> reply = JsonCustom::ToObject<Reply>(replyText, read);
        release();
        PromotDebug::Log(address +
                         " Use Time:" + std::to_string(engine::Time::RealtimeSinceStartupAsDouble() - started));
        // Success needs a readable reply whose code is "0000". A delivered reply with another code
        // goes to the failure callback with its raw text.
        if (read && reply && reply->code == "0000") {
            // Runs before the reply is shared, so the callback receives it already fixed up.
            reply->CheckAndFixNullError();
            // Shared ownership lets the callback keep the reply after this routine has ended.
            std::shared_ptr<Reply> shared(std::move(reply));
            if (success)
                PromotDebug::CallGuarded("End Connect:" + address + " success callback Error:",
                                         [&] { success(shared); });
        } else if (failure) {
            failure(" www.Text " + replyText);
        }
    });
    // Covers a handler that ended before its own release. After a normal run it does nothing.
    release();
}

// Guarded, and so in competition with RequestUnPromotGameList: whichever starts second is refused
// through its failure callback.
engine::Routine ServerConnector::RequestGamePromotFlag(std::string bundle, PromotPlatformType platform,
                                                       Success<PromotResponseBodyPromotFlag> success, Failure failure)
{
    return Send<PromotResponseBodyPromotFlag>(getGamePromotFlagAPI,
                                              PromotRequestBodyGameKey(std::move(bundle), platform), std::move(success),
                                              std::move(failure), true);
}

// Unguarded, so it can overlap any other request and does not block one.
engine::Routine ServerConnector::RequestPromotGameList(std::string bundle, PromotPlatformType platform,
                                                       Success<PromotResponseBodyOnPromotGames> success,
                                                       Failure failure, std::vector<PromotResourceType> types)
{
    return Send<PromotResponseBodyOnPromotGames>(getPromotGameListAPI,
                                                 PromotRequestBodyResourceType(std::move(bundle), platform, types),
                                                 std::move(success), std::move(failure), false);
}

// Because it is guarded, a second page asked for before the first has answered is refused, not
// queued.
engine::Routine ServerConnector::RequestUnPromotGameList(std::string bundle, PromotPlatformType platform, int pageIndex,
                                                         Success<PromotResponseBodyUnPromotGames> success,
                                                         Failure failure, std::vector<PromotResourceType> types)
{
    return Send<PromotResponseBodyUnPromotGames>(
        getUnPromotGameListAPI, PromotRequestBodyResourceTypeAndPage(std::move(bundle), platform, pageIndex, types),
        std::move(success), std::move(failure), true);
}

// The body is built from the game list alone, without a separate bundle or platform argument, and
// the request is unguarded.
engine::Routine ServerConnector::RequestGamePromotResources(Success<PromotResponseBodyAdditionPromotGames> success,
                                                            Failure failure,
                                                            std::vector<PromotRequestBodyGameResource> games)
{
    return Send<PromotResponseBodyAdditionPromotGames>(getGameResourceListAPI,
                                                       PromotRequestBodyGameResourceList(std::move(games)),
                                                       std::move(success), std::move(failure), false);
}

// The caller chooses with checkActioning whether the event takes part in the guard. With true it
// can be refused while another guarded request runs.
engine::Routine ServerConnector::SendGameStartEvent(std::string bundle, PromotPlatformType platform,
                                                    Success<PromotResponseBodyMessage> success, Failure failure,
                                                    bool checkActioning)
{
    return Send<PromotResponseBodyMessage>(sendGameStartEventApi,
                                           PromotEventBodyClientDevice(DeviceId(), std::move(bundle), platform),
                                           std::move(success), std::move(failure), checkActioning);
}

engine::Routine ServerConnector::SendClickEvenst(Success<PromotResponseBodyMessage> success, Failure failure,
                                                 bool checkActioning, std::vector<PromotEventBodyPromotIDs> ids)
{
    return Send<PromotResponseBodyMessage>(sendResourceClickEventApi,
                                           PromotEventBodyDeviceAndPromotIds(DeviceId(), std::move(ids)),
                                           std::move(success), std::move(failure), checkActioning);
}

// Builds the same kind of body as the click event, so the API path is what tells the service the
// two apart.
engine::Routine ServerConnector::SendDisplayedEvenst(Success<PromotResponseBodyMessage> success, Failure failure,
                                                     bool checkActioning, std::vector<PromotEventBodyPromotIDs> ids)
{
    return Send<PromotResponseBodyMessage>(sendResourceDisplayedEventApi,
                                           PromotEventBodyDeviceAndPromotIds(DeviceId(), std::move(ids)),
                                           std::move(success), std::move(failure), checkActioning);
}

}  // namespace PromotSystem
