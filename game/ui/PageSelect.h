#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// The current page (0-based) and the page count of a paged view. Whoever steps pages keeps nowPage
/// within 0 ... maxPage - 1.
class PageSelect : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<PageSelect>& t);

    int nowPage = 0;
    int maxPage = 5;
};
