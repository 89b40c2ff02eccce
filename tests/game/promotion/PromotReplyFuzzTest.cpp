/*
 * Feeds damaged JSON replies to the reader to show that bad input ends in no crash or exception.
 * Four seed replies are changed at random 750 times each, 3000 texts in all, and each text is read
 * as four record types, whichever one it began as. No values are compared, since a damaged reply
 * may be accepted or turned down.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/promotion/JsonCustom.h"
#include "game/promotion/PromotRecords.h"
#include "tests/support/EngineFixture.h"

using namespace PromotSystem;

namespace {

class PromotReplyFuzzTest : public testing_support::EngineTest {};

// Reads `text` as every reply record and repairs what was read; nothing may crash or throw.
void ReadAsEveryReply(const std::string& text)
{
    // The returned pointer decides whether there is a record to go on with; a text that yields
    // none is simply passed over.
    bool ok = false;
    if (auto r = JsonCustom::ToObject<PromotResponseBodyPromotFlag>(text, ok)) r->CheckAndFixNullError();
    if (auto r = JsonCustom::ToObject<PromotResponseBodyOnPromotGames>(text, ok)) {
        r->CheckAndFixNullError();
        // Resources are asked for only after the repair, because a damaged record may have lost
        // fields.
        for (const auto& g : r->inner_games) g.GetResource(PromotResourceType::ShortVideo, true);
    }
    if (auto r = JsonCustom::ToObject<PromotResponseBodyUnPromotGames>(text, ok)) r->CheckAndFixNullError();
    if (auto r = JsonCustom::ToObject<PromotResponseBodyAdditionPromotGames>(text, ok)) {
        r->CheckAndFixNullError();
        for (const auto& g : r->results)
            for (const auto& res : g.resources) (void)res.GetCacheFileName();
    }
}

TEST_F(PromotReplyFuzzTest, MutatedRepliesNeverCrashTheReader)
{
    // There is one seed for each record type, with awkward content already in place: escaped
    // names, null resources, a null list entry and a resource id that looks like a path.
    const std::string seeds[] = {
        R"({"code":"0000","msg":"ok","enable_promote_other":true,"account_url":"https://x/dev?id=1","game_url":""})",
        R"({"code":"0000","msg":"ok","inner_games":[{"name":"A &amp; B","game_id":"g1","price":"","url":"u","interstitial":true,)"
        R"("install":"1 - 5","rating_value":4.5,"rating_count":"3","resources":[{"resource_id":"1","resource_type":4,)"
        R"("name":"c.mp4","size":"10","md5":"00112233445566778899aabbccddeeff","url":"https://x/c.mp4"}]}],"ext_games":[]})",
        R"({"code":"0000","msg":"ok","games":[{"name":"&amp;&amp;","resources":null},null]})",
        R"({"code":"0000","msg":"ok","results":[{"game_id":"g","resources":[{"resource_id":"../../x","name":"a.png"}]}]})",
    };
    const char alphabet[] = "{}[]\",:0123456789.-eE truefalsnul\\u&;";
    // The fixed seed makes each run produce the same texts, so a failure can be repeated. Plain
    // remainders keep this true across standard libraries, whose distributions may differ.
    std::mt19937 random(20261218);
    for (const std::string& seed : seeds) {
        for (int i = 0; i < 750; ++i) {
            std::string text = seed;
            const int edits = 1 + int(random() % 4);
            // A cut at position 0 leaves the text empty; the loop must stop then, as the next
            // remainder would divide by zero.
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const size_t at = random() % text.size();
                switch (random() % 4) {
                    case 0:
                        // Removes one to eight characters; std::string shortens a count that runs
                        // past the end.
                        text.erase(at, 1 + random() % 8);
                        break;
                    case 1:
                        // One is taken off the size to leave out the terminating zero of the
                        // array.
                        text.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]);
                        break;
                    case 2:
                        text[at] = alphabet[random() % (sizeof alphabet - 1)];
                        break;
                    default:
                        text = text.substr(0, at);
                        break;
                }
            }
            ReadAsEveryReply(text);
        }
    }
}

}  // namespace
