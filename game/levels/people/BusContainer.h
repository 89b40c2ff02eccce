#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class DancePeople;
class PeoplePrefabLoader;

/// The level scene's record of the people on board, and the keeper of the person template loader,
/// whose pass of templates lasts as long as the scene.
class BusContainer : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BusContainer>& t);

    /// Resource path of the loader template; also found under kLoaderTemplateAlt.
    static constexpr const char* kLoaderTemplate = "peoplePrefabLoader";
    static constexpr const char* kLoaderTemplateAlt = "PeoplePrefabLoader";

    /// The scene's container; creates the object "BusContainerSington" (with its loader) when there is
    /// none live.
    static BusContainer* GetSington();

    void Awake() override;

    /// The loader component of `peoplePrefabLoader`; null (logged once) when the template is missing.
    PeoplePrefabLoader* Loader();

    engine::Ref<engine::GameObject> peoplePrefabLoader;
    std::vector<engine::Ref<DancePeople>> inbusPersons;

private:
    static engine::Ref<BusContainer> sington;
    bool loggedNoLoader = false;
};
