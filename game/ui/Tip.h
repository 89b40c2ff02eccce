#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// An overlay that freezes the game until the player taps it: from its first frame the time scale
/// is 0; after 1 s of real time the first tap closes it and sets the time scale back to 1.
class Tip : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<Tip>& t);

    /// The tip has been shown long enough to be closed by a tap.
    void ReadOver();

    /// When first enabled: time scale 0, and ReadOver after 1 s of unscaled time.
    void OnEnable() override;
    /// Once read: the first pointer press destroys the tip and sets the time scale to 1.
    void Update() override;

    bool readOver = false;

private:
    bool started_ = false;
};
