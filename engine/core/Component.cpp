/*
 * Answers questions about a component by asking the game object it is attached to, and takes the
 * type name from its registry record.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Transform* Component::GetTransform() const
{
    return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

std::string Component::GetName() const
{
    // The object pointer is still null while a component is being constructed, which gives an
    // empty name.
    return gameObject_ ? gameObject_->Name() : std::string();
}

std::string Component::GetTypeName() const
{
    return type_ ? type_->name : std::string("Component");
}

const std::string& Component::GetTag() const
{
    // Needs an attached object: unlike GetName, there is no fallback.
    return gameObject_->GetTag();
}

bool Component::CompareTag(std::string_view tag) const
{
    return gameObject_->CompareTag(tag);
}

CallStatus Component::SendMessage(std::string_view method, SendMessageOptions options)
{
    return gameObject_->SendMessage(method, options);
}

CallStatus Component::SendMessage(std::string_view method, const Value& arg, SendMessageOptions options)
{
    return gameObject_->SendMessage(method, arg, options);
}

}  // namespace engine
