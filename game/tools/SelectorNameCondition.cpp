/*
 * Filters the prepared results by object name in three passes: parent keywords first, then the
 * excluded and expected words against the object's own name. Each pass works on what the one
 * before left. Words and names are both upper-cased before they meet, so letter case does not
 * matter.
 */
#include "game/tools/SelectorNameCondition.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace {

std::string Upper(std::string text)
{
    // The unsigned char parameter matters: passing a negative plain char to std::toupper is
    // undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return text;
}

std::vector<std::string> Upper(const std::vector<std::string>& words)
{
    std::vector<std::string> out;
    for (const std::string& w : words) out.push_back(Upper(w));
    return out;
}

}  // namespace

void SelectorNameCondition::Reflect(engine::TypeBuilder<SelectorNameCondition>& t)
{
    t.Field("parentKeyWords", &SelectorNameCondition::parentKeyWords)
        .Field("selfExceptWords", &SelectorNameCondition::selfExceptWords)
        .Field("selfExpectWords", &SelectorNameCondition::selfExpectWords)
        .Method("Cull Result", &SelectorNameCondition::CullResult)
        .Method("CullResult", &SelectorNameCondition::CullResult);
}

void SelectorNameCondition::CullResult()
{
    Results* results = PreparedResults();
    if (!results) return;
    const std::vector<std::string> parentWords = Upper(parentKeyWords);
    // An empty keyword list skips the pass, which would otherwise drop every result that has a
    // parent.
    if (!parentWords.empty()) {
        KeepWhere(*results, [&](engine::Component* c) {
            const engine::Transform* parent = c->GetTransform()->GetParent();
            // A root object has no parent name to test, so it stays.
            if (!parent) return true;
            const std::string name = Upper(parent->GetGameObject()->GetName());
            // One word found anywhere is enough: "wheel" keeps a child of "FrontWheel_L".
            for (const std::string& w : parentWords)
                if (name.find(w) != std::string::npos) return true;
            return false;
        });
    }
    auto own = [](engine::Component* c) { return Upper(c->GetGameObject()->GetName()); };
    ExceptWords(*results, Upper(selfExceptWords), own);
    ExpectWords(*results, Upper(selfExpectWords), own);
}
