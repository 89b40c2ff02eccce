/*
 * Gives the level one shared container that lists boarded passengers and owns the object that
 * deals person templates. GetSington finds or makes the container, Awake fills in the loader
 * object, and Loader fetches the component from it. Sharing one loader matters because the loader
 * remembers which templates it has already dealt.
 */
#include "game/levels/people/BusContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "game/levels/people/DancePeople.h"
#include "game/levels/people/PeoplePrefabLoader.h"

engine::Ref<BusContainer> BusContainer::sington;

void BusContainer::Reflect(engine::TypeBuilder<BusContainer>& t)
{
    t.Field("peoplePrefabLoader", &BusContainer::peoplePrefabLoader).Field("inbusPersons", &BusContainer::inbusPersons);
}

BusContainer* BusContainer::GetSington()
{
    // The cached Ref comes back null once its container is destroyed, so the search and the
    // creation below run again then.
    if (BusContainer* live = sington.Get()) return live;
    if (BusContainer* found = engine::FindObjectOfType<BusContainer>(true)) {
        sington = found;
        return found;
    }
    engine::GameObject* go = engine::GameObject::Create("BusContainerSington");
    if (!go) return nullptr;
    sington = go->AddComponent<BusContainer>();
    return sington.Get();
}

void BusContainer::Awake()
{
    // A loader that is already assigned is kept; creating a second one would start a fresh pass of
    // templates.
    if (peoplePrefabLoader) return;
    // The template goes by two spellings; either file serves.
    const char* path = engine::Resources::Exists(kLoaderTemplate) ? kLoaderTemplate : kLoaderTemplateAlt;
    if (engine::GameObject* go = engine::Resources::Instantiate(path, GetTransform())) peoplePrefabLoader = go;
}

PeoplePrefabLoader* BusContainer::Loader()
{
    engine::GameObject* go = peoplePrefabLoader.Get();
    PeoplePrefabLoader* loader = go ? go->GetComponent<PeoplePrefabLoader>() : nullptr;
    // Covers both a missing object and an object without the component. The flag belongs to this
    // container, so a new container can log once more.
    if (!loader && !loggedNoLoader) {
        loggedNoLoader = true;
        engine::Log::Error("BusContainer: no people template loader (template \"" + std::string(kLoaderTemplateAlt) +
                               "\"); nobody can be created",
                           GetGameObject());
    }
    return loader;
}
