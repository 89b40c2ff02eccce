#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A named anchor point of the screen. Enabled anchors keep themselves in a list; the most recently
/// enabled anchor of a kind wins a lookup. Dialogs open under the FWindow anchor.
class FinalPosition : public engine::Behaviour {
public:
    enum class PositionType : int32_t {
        Money = 0,
        Gold = 1,
        Hp = 2,
        LevelTime = 3,
        ChallengeTime = 4,
        Score = 5,
        Bullet = 6,
        Gun = 7,
        None = 8,
        Oil = 9,
        FWindow = 10,
        CheckPoints = 11,
        TokenKeys = 12,
    };

    static void Reflect(engine::TypeBuilder<FinalPosition>& t);

    /// Appends `item` to the list unless it is there already.
    static void AddToList(FinalPosition* item);
    /// Removes `item` from the list.
    static void RemoveFromList(FinalPosition* item);
    /// The most recently enabled live anchor of `type`, or null.
    static FinalPosition* GetFinalPosition(PositionType type);
    /// The node under which dialogs are placed: the FWindow anchor's, else the object named
    /// "FWindow"'s; null when there is neither.
    static engine::Transform* GetFWindow();

    void OnEnable() override;
    void OnDisable() override;

    PositionType positionType = PositionType::Money;

    /// The enabled anchors, in order of enabling (may hold entries destroyed this frame).
    static inline std::vector<engine::Ref<FinalPosition>> positionList;
};
