#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GDECarData;

/// A driver card filled from a car record: the head picture and three lines of text.
class PlayerInfoWindows : public engine::Behaviour {
public:
    engine::Ref<engine::Image> head;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> comeFrom;
    engine::Ref<engine::Text> age;

    /// Head from "Icon/" + headimage at its native size, "Name:", "From:" and "Age:  " lines. A
    /// missing picture is logged and the old one kept.
    void LoadData(const GDECarData& data);

    static void Reflect(engine::TypeBuilder<PlayerInfoWindows>& t);
};
