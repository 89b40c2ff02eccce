/*
 * Turns resource paths into parsed JSON documents, live template instances and assets.
 * LoadDocument is the common entry: both Instantiate overloads and LoadAsset start from the
 * document it returns, and it alone fills the document cache. Templates go on to ContentLoader,
 * while assets are made by their registered factory and filled field by field. The root folder,
 * the size limit and the two caches are shared by all calls, and the caches are keyed by path
 * without the root, so SetContentRoot has to empty them.
 */
#include "engine/scene/Resources.h"

#include <filesystem>
#include <string_view>
#include <unordered_map>

#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ContentLoader.h"
#include "engine/storage/Json.h"

namespace engine {

namespace {
std::string gRoot = "content";
std::size_t gMaxFileBytes = Json::kDefaultMaxFileBytes;
// Looked up by the caller's text as it is, without making a key string for each hit.
struct PathHash {
    using is_transparent = void;
    // A std::string and a string_view of the same text hash alike by the standard, so a view finds
    // a stored key. The is_transparent tag and std::equal_to<> are both needed for find to accept
    // a view.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class T>
using PathMap = std::unordered_map<std::string, T, PathHash, std::equal_to<>>;
// Callers share ownership of what they get, so clearing the caches does not destroy a document or
// asset still in use.
PathMap<std::shared_ptr<const Json>> gDocuments;
PathMap<std::shared_ptr<Asset>> gAssets;

// Resource paths come from content and code; keep them inside the resources folder.
bool SafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // The test is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size of the path, and finds an empty part.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        // Without the cast, bytes above 0x7F would be negative where char is signed, and UTF-8
        // names would be refused as control characters.
        for (char ch : part)
            if (ch == '\\' || static_cast<unsigned char>(ch) < 0x20) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string FileOf(std::string_view path)
{
    // With the root "content", "Level/Level1" becomes "content/resources/Level/Level1.json".
    return gRoot + "/resources/" + std::string(path) + ".json";
}
}  // namespace

void Resources::SetContentRoot(std::string root)
{
    gRoot = std::move(root);
    ClearCache();
    // Asset fields written as resource paths resolve through this loader.
    Asset::SetLoader([](const std::string& path) { return LoadAsset(path); });
}

const std::string& Resources::ContentRoot()
{
    return gRoot;
}

bool Resources::IsSafePath(std::string_view path)
{
    return SafePath(path);
}

void Resources::SetMaxFileBytes(std::size_t bytes)
{
    // Applies to files parsed from now on; documents already cached are returned without a new
    // size check.
    gMaxFileBytes = bytes;
}

std::size_t Resources::MaxFileBytes()
{
    return gMaxFileBytes;
}

void Resources::ClearCache()
{
    gDocuments.clear();
    gAssets.clear();
}

bool Resources::Exists(std::string_view path)
{
    // The error_code overload reports a failed lookup as false instead of throwing, and a refused
    // path never reaches the file system.
    std::error_code ec;
    return SafePath(path) && std::filesystem::is_regular_file(FileOf(path), ec);
}

std::shared_ptr<const Json> Resources::LoadDocument(std::string_view path)
{
    // A hit can skip the path check, because a key is stored only after passing it. Failures are
    // not stored, so a later call tries the file again.
    if (auto it = gDocuments.find(path); it != gDocuments.end()) return it->second;
    std::string key(path);
    if (!SafePath(path)) {
        Log::Error("Resource path '" + key + "' is not a plain path inside the resources.");
        return nullptr;
    }
    if (!Exists(path)) {
        Log::Error("No resource at '" + key + "' (" + FileOf(path) + ").");
        return nullptr;
    }
    auto parsed = Json::ParseFile(FileOf(path), gMaxFileBytes);
    if (!parsed) {
        Log::Error("Resource '" + key + "' is malformed: " + parsed.error());
        return nullptr;
    }
    auto doc = std::make_shared<const Json>(std::move(parsed.value()));
    gDocuments[key] = doc;
    return doc;
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent)
{
    auto doc = LoadDocument(path);
    Engine* engine = Engine::Current();
    if (!doc || !engine) return nullptr;
    if (doc->Has("asset")) {
        Log::Error("Resource '" + std::string(path) + "' is an asset, not a template.");
        return nullptr;
    }
    int scene = parent ? parent->GetGameObject()->GetSceneHandle() : engine->ActiveSceneHandle();
    // The path goes in as templatePath, from which the loader detects cycles, and the document as
    // `kept`, so that its converted field values are reused.
    auto roots = ContentLoader::BuildObjects(*doc, scene, parent, "resources/" + std::string(path) + ".json",
                                             std::string(path), nullptr, doc);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* Resources::Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent)
{
    // Placement is part of the build, so that Awake already sees it: the root's transform fields with
    // the position and rotation set, the template itself left as it is.
    auto doc = LoadDocument(path);
    Engine* engine = Engine::Current();
    if (!doc || !engine) return nullptr;
    // A copy, so that the cached document stays unchanged. Other transform fields, such as a
    // scale, survive; a missing or non-object transform starts out empty.
    Json transform = doc->Get("transform");
    if (!transform.IsObject()) transform = Json::Object();
    Json pos = Json::Array();
    pos.Push(Json(double(position.x)));
    pos.Push(Json(double(position.y)));
    pos.Push(Json(double(position.z)));
    transform.Set("position", pos);
    Json rot = Json::Array();
    rot.Push(Json(double(rotation.x)));
    rot.Push(Json(double(rotation.y)));
    rot.Push(Json(double(rotation.z)));
    rot.Push(Json(double(rotation.w)));
    transform.Set("rotation", rot);
    int scene = parent ? parent->GetGameObject()->GetSceneHandle() : engine->ActiveSceneHandle();
    if (!doc->IsObject()) {
        // Only an object takes a placement; the rest is built (and refused) as it stands.
        Json placed = *doc;
        // This altered copy serves one call only, so it is not passed as `kept`, unlike the cached
        // document below.
        placed.Set("transform", transform);
        auto roots = ContentLoader::BuildObjects(placed, scene, parent, "resources/" + std::string(path) + ".json",
                                                 std::string(path));
        return roots.empty() ? nullptr : roots.front();
    }
    // The placement travels beside the document as rootTransform, which leaves the cached document
    // unaltered and fit to be passed as `kept`.
    auto roots = ContentLoader::BuildObjects(*doc, scene, parent, "resources/" + std::string(path) + ".json",
                                             std::string(path), &transform, doc);
    return roots.empty() ? nullptr : roots.front();
}

std::shared_ptr<Asset> Resources::LoadAsset(std::string_view path)
{
    if (auto it = gAssets.find(path); it != gAssets.end()) return it->second;
    std::string key(path);
    auto doc = LoadDocument(path);
    if (!doc) return nullptr;
    std::string type = doc->Get("asset").AsString();
    TypeRegistry* registry = TypeRegistry::Current();
    const TypeInfo* info = registry ? registry->Find(type) : nullptr;
    // Covers a document without a usable "asset" entry as well as a type that is registered but
    // cannot be made as an asset.
    if (!info || !info->assetFactory) {
        Log::Error("resources/" + key + ".json: unknown asset type '" + type + "'.");
        return nullptr;
    }
    std::shared_ptr<Asset> asset = info->assetFactory();
    asset->path = key;
    size_t slash = key.rfind('/');
    // "Audio/Hit" gets the name "Hit"; a path without a slash is its own name.
    asset->name = slash == std::string::npos ? key : key.substr(slash + 1);
    for (auto& [name, value] : doc->Get("fields").Items()) {
        const FieldInfo* f = info->FindField(name);
        if (!f) {
            Log::Error("resources/" + key + ".json: " + type + " has no field '" + name + "'.");
            continue;
        }
        // The field may be inherited, so the asset pointer is converted to the type that declares
        // it. A refused value is logged, and the remaining fields are still set.
        if (!f->set(f->owner->fromAsset(asset.get()), ContentLoader::ToValue(value)))
            Log::Error("resources/" + key + ".json: field '" + name + "' does not take " + value.Dump() + ".");
    }
    gAssets[key] = asset;
    return asset;
}

GameObject* Prefab::Instantiate(Transform* parent) const
{
    if (path.empty()) return nullptr;
    return Resources::Instantiate(path, parent);
}

GameObject* Prefab::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) const
{
    if (path.empty()) return nullptr;
    return Resources::Instantiate(path, position, rotation, parent);
}

}  // namespace engine
