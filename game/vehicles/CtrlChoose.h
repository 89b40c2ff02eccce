#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The settings page's choice of control layout, stored under "CtrlType".
class CtrlChoose : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<CtrlChoose>& t);

    /// The stored "CtrlType" made valid for `count` layouts: clamped to 0..count-1, 0 without any.
    static int StoredCtrlType(int count);

    void Choose1();
    void Choose2();
    void Choose3();
    void Start() override;

    std::vector<engine::Ref<engine::GameObject>> yess;
    int nowChoose = 0;

private:
    void Choose(int id);
    void Refresh();
};
