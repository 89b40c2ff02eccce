#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/levels/stunts/StuntTextData.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The stunt pop-up list: short texts stacked newest first, which glide into place and fade out.
/// A repeat of the newest name adds to that entry instead of stacking a new one.
class StuntInfoShow : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<StuntInfoShow>& t);
    void Update() override;

    void AddNewSuntInfo(const std::string& sname, int score);

    std::vector<StuntTextData> list;
    engine::Ref<engine::Text> simpleText;
};
