/*
 * Shows the texts of strs in turn on the Text beside it. Start draws an index, and Change steps
 * on, then arranges its own next call under the name that Reflect registers.
 */
#include "game/ui/ChangeText.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "game/ui/ChangeTips.h"

void ChangeText::Reflect(engine::TypeBuilder<ChangeText>& t)
{
    t.Field("strs", &ChangeText::strs)
        .Field("nowIndex", &ChangeText::nowIndex)
        .Field("changetime", &ChangeText::changetime)
        .Method("Change", &ChangeText::Change);
}

void ChangeText::Start()
{
    if (strs.empty()) return;
    nowIndex = engine::Random::Global().Range(0, static_cast<int>(strs.size()));
    Change();
}

void ChangeText::Change()
{
    if (strs.empty()) return;
    ++nowIndex;
    // With three texts, index 2 steps to 3 and wraps to 0; a negative index ends at 0 too.
    if (nowIndex >= static_cast<int>(strs.size()) || nowIndex < 0) nowIndex = 0;
    engine::Text* label = GetComponent<engine::Text>();
    if (label) label->SetText(strs[static_cast<size_t>(nowIndex)]);
    Invoke("Change", changetime);
    if (label) ChangeTips::FadeIn(label);
}
