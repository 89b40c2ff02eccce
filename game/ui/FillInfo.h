#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The contact-information panel ("InfoContact"): opened by a button, its text can be copied to the
/// clipboard, and it closes itself.
class FillInfo : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<FillInfo>& t);

    /// Makes an instance of the "InfoContact" template.
    void OpenInfo();
    /// Copies contactText's text to the system clipboard.
    void CopyToBoard();
    /// Destroys the panel's object.
    void ClosePanel();

    engine::Ref<engine::Text> contactText;
};
