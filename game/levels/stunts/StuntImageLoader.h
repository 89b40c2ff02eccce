#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The stunt picture of a level: shows the next of its pictures each time one starts, across
/// levels and runs ("StuntShowIndex").
class StuntImageLoader : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<StuntImageLoader>& t);
    void Start() override;

    /// The picture the stored index picks: the index taken modulo the list size (never negative).
    static int PictureIndex(int stored, int count);
    /// The index stored after showing `shown`: one more, 0 after 7.
    static int NextIndex(int shown);

    std::vector<std::shared_ptr<engine::Sprite>> list;
    int nowStuntShow = 0;
};
