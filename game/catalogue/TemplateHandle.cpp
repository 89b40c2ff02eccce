/*
 * Loads a template's document on demand and creates live copies of the template. Both Instantiate
 * overloads call Load first, so the cached document decides whether a copy is made, while the
 * engine builds the copy from the path.
 */
#include "game/catalogue/TemplateHandle.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"

TemplateHandle::TemplateHandle(std::string name, std::string path)
    : ResourceHandle(typeid(engine::GameObject), std::move(name), std::move(path))
{
}

std::shared_ptr<const engine::Json> TemplateHandle::Load() const
{
    // A failed load leaves the pointer null, so the next call tries again.
    if (!document_) document_ = engine::Resources::LoadDocument(Path());
    return document_;
}

engine::GameObject* TemplateHandle::Instantiate(engine::Transform* parent) const
{
    return Load() ? engine::Resources::Instantiate(Path(), parent) : nullptr;
}

engine::GameObject* TemplateHandle::Instantiate(const engine::Vector3& position, const engine::Quaternion& rotation,
                                                engine::Transform* parent) const
{
    return Load() ? engine::Resources::Instantiate(Path(), position, rotation, parent) : nullptr;
}
