#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

/// The long-lived mode state: the free-ride flags kept in the settings store and a saved car pose.
class ModeInfo : public engine::Behaviour {
public:
    const std::string IsFreeMode_PrefsKey = "IsFreeMode";
    const std::string FreeModeIsUnLock_PrefsKey = "FreeModeIsUnLock";
    const std::string HaveEnteredFreeMode_PrefsKey = "HaveEnteredFreeMode";

    /// The mode state; created on first use as a bare long-lived object "ModeInfoSington".
    static ModeInfo* GetSington();

    /// Stored flag "IsFreeMode" (integer 1 = true).
    bool IsFreeMode() const;
    void Set_IsFreeMode(bool value);
    /// Stored flag "FreeModeIsUnLock".
    bool FreeModeIsUnLock() const;
    void Set_FreeModeIsUnLock(bool value);
    /// Stored flag "HaveEnteredFreeMode".
    bool HaveEnteredFreeMode() const;
    void Set_HaveEnteredFreeMode(bool value);

    /// True when free ride is on.
    bool IsInFreeMode() const { return IsFreeMode(); }
    /// Writes "IsFreeMode".
    void SetIsInFreeMode(bool flag) { Set_IsFreeMode(flag); }
    /// Whether free ride is open: the stored flag while the user record asks for stars, else opens it.
    bool UnlockFreeMode();
    /// The stars won so far: the best stars of every level record added up.
    int NowStarNumber() const;
    /// The first-run reset of the three flags (once, marked by "FristTime_Set").
    void GameStartSet();
    /// Writes the six pose floats.
    void StoreCarPosition(const std::array<float, 3>& position, const std::array<float, 3>& angle);
    /// The stored pose, 0 where a key is missing.
    std::array<float, 3> oldCarPosition() const;
    std::array<float, 3> oldCarAngle() const;

    /// Tells the game-data facade to ask this mode state whether free ride is on.

    /// Registers itself as the mode state (when none is) and runs the first-run reset.
    void Awake() override;

    static void Reflect(engine::TypeBuilder<ModeInfo>& t);

private:
    static engine::Ref<ModeInfo> sington;
    // The last star sum and the store revisions it was read at.
    mutable bool starsKept_ = false;
    mutable std::uint64_t starsSettings_ = 0;
    mutable std::uint64_t starsData_ = 0;
    mutable int stars_ = 0;
    // "IsFreeMode" as last read (asked every frame in a level), and the store revision it was read at.
    mutable bool freeModeKept_ = false;
    mutable std::uint64_t freeModeSettings_ = 0;
    mutable bool freeMode_ = false;
};
