/*
 * Stores a material's properties in four lists, one for each value type, and looks them up by
 * name. Setters overwrite the entry they find or append a new one, while getters fall back to a
 * default and add nothing. A texture, its offset and its scale share one MaterialTexture entry,
 * reached through FindTexture, whose non-const form creates what it does not find.
 */
#include "engine/render/Material.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/Texture.h"

namespace engine {

void MaterialColor::Reflect(TypeBuilder<MaterialColor>& t)
{
    t.Field("name", &MaterialColor::name).Field("value", &MaterialColor::value);
}
void MaterialFloat::Reflect(TypeBuilder<MaterialFloat>& t)
{
    t.Field("name", &MaterialFloat::name).Field("value", &MaterialFloat::value);
}
void MaterialVector::Reflect(TypeBuilder<MaterialVector>& t)
{
    t.Field("name", &MaterialVector::name).Field("value", &MaterialVector::value);
}
void MaterialTexture::Reflect(TypeBuilder<MaterialTexture>& t)
{
    t.Field("name", &MaterialTexture::name)
        .Field("texture", &MaterialTexture::texture)
        .Field("offset", &MaterialTexture::offset)
        .Field("scale", &MaterialTexture::scale);
}

void Material::Reflect(TypeBuilder<Material>& t)
{
    t.Field("shader", &Material::shader_)
        .Field("colors", &Material::colors_)
        .Field("floats", &Material::floats_)
        .Field("vectors", &Material::vectors_)
        .Field("textures", &Material::textures_)
        .Field("renderQueue", &Material::renderQueue_);
}

Material::Material() = default;
Material::Material(std::string shaderName) : shader_(std::move(shaderName)) {}

// The property lists are copied, so later edits to either material stay apart, but the copied
// shared_ptrs point to the same textures.
std::shared_ptr<Material> Material::Clone() const
{
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    copy->path.clear();
    return copy;
}

namespace {
// Linear search; the first match wins. The pointer goes into the vector, so it holds only until
// the list grows.
template <class T>
T* FindIn(std::vector<T>& list, std::string_view name)
{
    for (auto& e : list)
        if (e.name == name) return &e;
    return nullptr;
}
template <class T>
const T* FindIn(const std::vector<T>& list, std::string_view name)
{
    for (auto& e : list)
        if (e.name == name) return &e;
    return nullptr;
}
}  // namespace

bool Material::HasProperty(std::string_view name) const
{
    // Each kind has its own list, so one name can exist as a colour and a float at once.
    return FindIn(colors_, name) || FindIn(floats_, name) || FindIn(vectors_, name) || FindIn(textures_, name);
}

void Material::SetColor(std::string_view name, const Color& value)
{
    if (auto* p = FindIn(colors_, name))
        p->value = value;
    else
        colors_.push_back({std::string(name), value});
}

Color Material::GetColor(std::string_view name) const
{
    if (auto* p = FindIn(colors_, name)) return p->value;
    return name == "_Color" ? Color::White() : Color();
}

void Material::SetFloat(std::string_view name, float value)
{
    if (auto* p = FindIn(floats_, name))
        p->value = value;
    else
        floats_.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name) const
{
    auto* p = FindIn(floats_, name);
    return p ? p->value : 0.0f;
}

void Material::SetVector(std::string_view name, const Vector4& value)
{
    if (auto* p = FindIn(vectors_, name))
        p->value = value;
    else
        vectors_.push_back({std::string(name), value});
}

Vector4 Material::GetVector(std::string_view name) const
{
    auto* p = FindIn(vectors_, name);
    return p ? p->value : Vector4();
}

MaterialTexture* Material::FindTexture(std::string_view name)
{
    if (auto* p = FindIn(textures_, name)) return p;
    // The new entry has no texture, offset zero and scale one, so setting just an offset first
    // leaves the scale neutral.
    textures_.push_back({std::string(name), nullptr, {}, Vector2::One()});
    return &textures_.back();
}

const MaterialTexture* Material::FindTexture(std::string_view name) const
{
    return FindIn(textures_, name);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    // Passing null clears the texture but keeps the entry with its offset and scale, and
    // HasProperty still finds it.
    FindTexture(name)->texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const
{
    // In a const method this picks the const FindTexture, so reading an unknown name adds no
    // entry.
    auto* p = FindTexture(name);
    return p ? p->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset)
{
    FindTexture(name)->offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view name) const
{
    auto* p = FindTexture(name);
    return p ? p->offset : Vector2();
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale)
{
    FindTexture(name)->scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view name) const
{
    auto* p = FindTexture(name);
    // An unset scale reads as one, the same value a newly created entry gets.
    return p ? p->scale : Vector2::One();
}

}  // namespace engine
