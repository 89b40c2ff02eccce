#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
class Image;
class Sprite;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Cycles a tip picture and its caption, one tip every `changetime` seconds of game time, both fading
/// in over 0.5 s. The random first index is drawn, and the index wraps, over the shortest of `strs`,
/// `tipsSprite` and `tipstexts`, so no list is ever read past its end; with an empty one nothing shows.
class ChangeTips : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ChangeTips>& t);

    /// Shows the next tip, fades it in and arranges the next "Change" after changetime.
    void Change();
    /// Number of tips the cycle walks: the shortest of the three lists.
    int TipCount() const;
    /// Sets `graphic`'s alpha to 0, keeping its colour, and fades it to 1 over 0.5 s of game time.
    static void FadeIn(engine::Graphic* graphic);

    /// Draws the random index and shows the tip after it.
    void Start() override;

    std::vector<std::string> strs;
    int nowIndex = 0;
    float changetime = 2.0f;
    engine::Ref<engine::Image> tipsImage;
    std::vector<std::shared_ptr<engine::Sprite>> tipsSprite;
    engine::Ref<engine::Text> tipsText;
    std::vector<std::string> tipstexts;
};
