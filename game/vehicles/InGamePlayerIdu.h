#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GDECarData;

/// A driver card filled from a car record.
class InGamePlayerIdu : public engine::Behaviour {
public:
    engine::Ref<engine::Image> headImage;
    engine::Ref<engine::Text> name1;
    engine::Ref<engine::Text> name2;
    engine::Ref<engine::Text> otherInfo;

    /// Shows the record's head picture, name, age and home.
    void LoadData(const std::shared_ptr<GDECarData>& data);

    static void Reflect(engine::TypeBuilder<InGamePlayerIdu>& t);
};
