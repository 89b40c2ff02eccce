#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Opens a fixed store link from the button on its object.
class OpenApp : public engine::Behaviour {
public:
    std::string url;

    /// The link in its market-scheme form: a store web page becomes "market://" + the rest.
    static std::string MarketForm(const std::string& link);
    void OpenApplication();
    void Start() override;
    static void Reflect(engine::TypeBuilder<OpenApp>& t);
};
