#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Editor settings: a source and a result text that inspector code fills.
class DataFillHelper : public engine::Behaviour {
public:
    std::string sourceText;
    std::string resultText;

    static void Reflect(engine::TypeBuilder<DataFillHelper>& t)
    {
        t.Field("sourceText", &DataFillHelper::sourceText).Field("resultText", &DataFillHelper::resultText);
    }
};
