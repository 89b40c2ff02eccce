#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

/// Pops three items of an unlock screen in turn: each drops to half its size and springs back.
class UnlockAnimate : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> list;  ///< exactly three items
    engine::Vector3 s1, s2, s3;                        ///< their scales when the object started

    /// Play1 now, Play2 after 0.1 s and Play3 after 0.2 s (delayed calls, game time).
    void shake();
    void Play1();
    void Play2();
    void Play3();

    void Start() override;
    static void Reflect(engine::TypeBuilder<UnlockAnimate>& t);

private:
    void Pop(size_t index, const engine::Vector3& scale);
};
