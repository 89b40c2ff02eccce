#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;
template <class T>
class TypeBuilder;

/// A colour property of a material as content writes it.
struct MaterialColor {
    std::string name;
    Color value = Color::White();
    static void Reflect(TypeBuilder<MaterialColor>& t);
};
/// A float property of a material.
struct MaterialFloat {
    std::string name;
    float value = 0.0f;
    static void Reflect(TypeBuilder<MaterialFloat>& t);
};
/// A vector property of a material.
struct MaterialVector {
    std::string name;
    Vector4 value;
    static void Reflect(TypeBuilder<MaterialVector>& t);
};
/// A texture property of a material with its offset and scale.
struct MaterialTexture {
    std::string name;
    std::shared_ptr<Texture> texture;
    Vector2 offset;
    Vector2 scale = Vector2::One();
    static void Reflect(TypeBuilder<MaterialTexture>& t);
};

/// How a surface looks: a shader name and properties by name ("_Color", "_MainTex", "_Tint", ...).
/// There is no shader compiler: a material keeps exactly the values set, and reading a property that
/// was never set gives the type's default (white for "_Color", else zero, none, offset 0, scale 1).
/// Content: {"asset": "Material", "fields": {"shader": "Skybox/Procedural", "colors": [{"name": "_Tint",
/// "value": [1, 1, 1, 1]}], "floats": [{"name": "_Exposure", "value": 1.3}],
/// "textures": [{"name": "_MainTex", "texture": "CarTex/texture01_01"}]}}.
class Material : public Asset {
public:
    static void Reflect(TypeBuilder<Material>& t);

    Material();
    /// A material using shader `shaderName`.
    explicit Material(std::string shaderName);
    /// A copy with every property; named after the source + " (Instance)". Caller owns it.
    std::shared_ptr<Material> Clone() const;

    const std::string& GetShader() const { return shader_; }
    void SetShader(std::string shaderName) { shader_ = std::move(shaderName); }
    /// True when some property of any kind is set under `name`.
    bool HasProperty(std::string_view name) const;

    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, float(value)); }
    int GetInt(std::string_view name) const { return int(GetFloat(name)); }
    void SetVector(std::string_view name, const Vector4& value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;

    /// "_Color".
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    /// "_MainTex".
    std::shared_ptr<Texture> GetMainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 GetMainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
    Vector2 GetMainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }
    int GetRenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int q) { renderQueue_ = q; }

private:
    MaterialTexture* FindTexture(std::string_view name);
    const MaterialTexture* FindTexture(std::string_view name) const;

    std::string shader_ = "Standard";
    std::vector<MaterialColor> colors_;
    std::vector<MaterialFloat> floats_;
    std::vector<MaterialVector> vectors_;
    std::vector<MaterialTexture> textures_;
    int renderQueue_ = 2000;
};

}  // namespace engine
