#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Asset;
class GameObject;
class Json;
class Transform;

/// Templates and assets by resource path under the content's "resources" folder (no extension in
/// the path: "Level/Level1" is resources/Level/Level1.json).
class Resources {
public:
    /// Sets the content folder (holding build.json, scenes/ and resources/). Clears the caches.
    static void SetContentRoot(std::string root);
    static const std::string& ContentRoot();
    /// True when `path` is a plain relative path that stays inside its folder: no empty, "." or ".."
    /// part, no leading "/", no backslash or control character. Resource paths and scene names pass it.
    static bool IsSafePath(std::string_view path);
    /// Content files larger than this are refused before parsing (64 MiB unless set).
    static void SetMaxFileBytes(std::size_t bytes);
    static std::size_t MaxFileBytes();
    /// True when a template or asset document exists at `path`.
    static bool Exists(std::string_view path);
    /// The parsed document at `path` (cached), or null with an error log when missing or malformed.
    static std::shared_ptr<const Json> LoadDocument(std::string_view path);
    /// Instantiates the template at `path` under `parent` (may be null) and returns its root, awake;
    /// null with an error log when there is no such template.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    /// As Instantiate, placing the root at a world position and rotation.
    static GameObject* Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    /// The asset at `path` (shared, cached), or null when missing, malformed or of another kind.
    static std::shared_ptr<Asset> LoadAsset(std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path)
    {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }
    /// Forgets every cached document and asset.
    static void ClearCache();
};

/// A reference to a template by resource path, as a field holds it.
struct Prefab {
    std::string path;
    bool IsEmpty() const { return path.empty(); }
    /// Instantiates the template (see Resources::Instantiate); null when empty or missing.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const;
    bool operator==(const Prefab&) const = default;
};

template <>
struct FieldCodec<Prefab> {
    static std::string TypeName() { return "Prefab"; }
    static Value ToValue(const Prefab& v) { return Value(v.path); }
    static bool FromValue(const Value& v, Prefab& out)
    {
        if (v.IsNone()) {
            out.path.clear();
            return true;
        }
        if (v.GetKind() != Value::Kind::String) return false;
        out.path = v.AsString();
        return true;
    }
};

}  // namespace engine
