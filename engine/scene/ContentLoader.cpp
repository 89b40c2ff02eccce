#include "engine/scene/ContentLoader.h"

#include <array>
#include <deque>
#include <string_view>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RegistryGeneration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/detail/ValueKinds.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonRecords.h"

namespace engine {

namespace {

struct ComponentRecord {
    Component* component;
    const Json* fields;
};

const Json kNoJson;

// The members of an entry the builder reads, found in one pass over its items rather than one
// search per key; absent ones read as null.
template <std::size_t N>
std::array<const Json*, N> Members(const Json& entry, const std::array<std::string_view, N>& keys)
{
    std::array<const Json*, N> found{};
    for (const auto& [key, value] : entry.Items())
        for (std::size_t i = 0; i < N; ++i)
            if (key == keys[i]) {
                if (!found[i]) found[i] = &value;
                break;
            }
    for (const Json*& f : found)
        if (!f) f = &kNoJson;
    return found;
}

constexpr std::array<std::string_view, 9> kNodeKeys{"name",   "transform", "template",   "tag",     "layer",
                                                    "active", "id",        "components", "children"};
constexpr std::array<std::string_view, 5> kComponentKeys{"type", "override", "enabled", "id", "fields"};

struct NodeRecord {
    GameObject* object;
    const Json* doc;
    const Json* transform;
    std::string path;
    std::vector<ComponentRecord> components;
};

// Objects and templates nest under one limit, counted across files.
constexpr int kMaxDepth = 64;

int gBuildsUnderWay = 0;

// Field values converted from a kept document, by the JSON each came from: a scene entered again or
// a template placed many times takes them as they are instead of converting them per build.
struct ConvertedValue {
    Value value;
    bool converted = false;
    bool holdsPath = false;  // references are resolved per build, on a copy
    // The field the entry named on the type it was last applied to.
    const TypeInfo* type = nullptr;
    const FieldInfo* field = nullptr;
};

struct DocumentValues {
    std::weak_ptr<const Json> owner;
    std::uint64_t registryGeneration = 0;  // the fields kept belong to this registry
    std::unordered_map<const Json*, ConvertedValue> values;
};

std::unordered_map<const Json*, DocumentValues> gConverted;

// The values kept for `doc`; a document freed since (another one may now live at its address)
// leaves nothing behind.
DocumentValues* ValuesOf(const std::shared_ptr<const Json>& doc)
{
    if (!doc) return nullptr;
    auto [it, fresh] = gConverted.try_emplace(doc.get());
    DocumentValues& entry = it->second;
    const std::uint64_t generation = detail::RegistryGeneration();
    if (!fresh && !entry.owner.expired() && !entry.owner.owner_before(doc) && !doc.owner_before(entry.owner)) {
        if (entry.registryGeneration != generation) {
            for (auto& [json, kept] : entry.values) kept.type = nullptr;
            entry.registryGeneration = generation;
        }
        return &entry;
    }
    entry.values.clear();
    entry.owner = doc;
    entry.registryGeneration = generation;
    if (fresh)
        std::erase_if(gConverted,
                      [&](const auto& item) { return item.first != doc.get() && item.second.owner.expired(); });
    return &entry;
}

// The files on the way from the document being loaded down to the template being built; a template
// met again on it is a cycle.
struct TemplateChain {
    std::vector<std::string> files;      // file names, for the log
    std::vector<std::string> templates;  // resource paths of the templates on the way

    std::string Describe(const std::string& last) const
    {
        std::string out;
        for (const std::string& f : files) out += f + " -> ";
        return out + last;
    }
};

// One document being built: its objects, ids and the file it came from, for references and logs.
class BuildContext {
public:
    BuildContext(std::string file, int scene, TemplateChain& chain, int baseDepth, const Json* rootTransform = nullptr,
                 std::shared_ptr<const Json> kept = nullptr)
        : file_(std::move(file)),
          scene_(scene),
          chain_(chain),
          baseDepth_(baseDepth),
          rootTransform_(rootTransform),
          kept_(std::move(kept)),
          values_(ValuesOf(kept_))
    {
    }

    GameObject* BuildNode(const Json& doc, Transform* parent, const std::string& parentPath, int depth)
    {
        if (!doc.IsObject()) {
            Error(parentPath, "an object entry is not a JSON object; skipped");
            return nullptr;
        }
        if (baseDepth_ + depth > kMaxDepth) {
            Error(parentPath, "objects nested too deeply (more than " + std::to_string(kMaxDepth) +
                                  " levels across templates); skipped");
            return nullptr;
        }
        Engine* engine = Engine::Current();
        GameObject* go = nullptr;
        const auto [nameDoc, transformDoc, tpl, tag, layer, active, id, comps, children] = Members(doc, kNodeKeys);
        std::string name = nameDoc->AsString();
        const Json& tdoc = depth == 0 && rootTransform_ ? *rootTransform_ : *transformDoc;
        if (tpl->IsString()) {
            go = BuildTemplate(tpl->AsString(), parentPath, depth);
            if (go && !name.empty()) go->SetName(name);
        }
        if (!go) {
            if (name.empty()) name = "GameObject";
            std::unique_ptr<Transform> transform;
            if (const Json* type = tdoc.Find("type"); type && type->IsString()) {
                std::unique_ptr<Component> c = engine->Types().Create(type->AsString());
                if (c && c->IsTransform())
                    transform.reset(static_cast<Transform*>(c.release()));
                else
                    Error(parentPath + "/" + name,
                          "'" + type->AsString() + "' is not a transform type; using Transform");
            }
            go = engine->NewObject(std::move(name), std::move(transform), scene_);
        }
        if (parent) go->GetTransform()->SetParent(parent, false);
        if (depth == 0) roots_.push_back(go);
        std::string path = parentPath.empty() ? go->Name() : parentPath + "/" + go->Name();

        if (tag->IsString()) go->SetTag(tag->AsString());
        if (layer->IsNumber()) go->SetLayer(layer->AsInt());
        if (active->IsBool()) go->SetActive(active->AsBool());
        if (id->IsString()) ids_[id->AsString()] = {go, false};

        // The record keeps the path; it stays in place while the children below add theirs.
        NodeRecord& node = nodes_.emplace_back(NodeRecord{go, &doc, &tdoc, std::move(path), {}});
        const std::string& nodePath = node.path;
        node.components.reserve(comps->Size());
        for (const Json& cdoc : comps->Elements()) {
            const auto [typeDoc, overrides, enabled, cid, fields] = Members(cdoc, kComponentKeys);
            std::string type = typeDoc->AsString();
            if (type.empty()) {
                Error(nodePath, "a component entry has no type; skipped");
                continue;
            }
            Component* c = nullptr;
            if (overrides->AsBool()) {
                c = go->GetComponent(type);
                if (!c) {
                    Error(nodePath, "no component '" + type + "' to override; skipped");
                    continue;
                }
            } else {
                const TypeInfo* info = engine->Types().Find(type);
                if (!info || !info->isComponent) {
                    Error(nodePath, "unknown component type '" + type + "'; skipped");
                    continue;
                }
                c = go->AddComponent(type);
                if (!c) {
                    Error(nodePath, "component '" + type + "' could not be added; skipped");
                    continue;
                }
            }
            if (enabled->IsBool())
                if (auto* b = AsBehaviour(c)) b->SetEnabled(enabled->AsBool());
            if (cid->IsString()) ids_[cid->AsString()] = {c, true};
            node.components.push_back({c, fields});
        }

        for (const Json& child : children->Elements()) BuildNode(child, go->GetTransform(), nodePath, depth + 1);
        return go;
    }

    // Second pass: every object exists now, so references can be resolved.
    void ApplyFields()
    {
        for (auto& node : nodes_) {
            if (node.object->IsDestroyed()) continue;
            // A placed root's transform is made per placement, outside the kept document.
            DocumentValues* transformValues = node.transform == rootTransform_ ? nullptr : values_;
            for (auto& [name, value] : node.transform->Items()) {
                if (name == "type") continue;
                ApplyField(node.object->GetTransform(), name, value, node.path, transformValues);
            }
            for (auto& rec : node.components) {
                if (rec.component->IsDestroyed()) continue;
                for (auto& [name, value] : rec.fields->Items())
                    ApplyField(rec.component, name, value, node.path, values_);
            }
        }
    }

    const std::vector<GameObject*>& Roots() const { return roots_; }

private:
    GameObject* BuildTemplate(const std::string& path, const std::string& where, int depth)
    {
        const std::string file = "resources/" + path + ".json";
        for (const std::string& seen : chain_.templates)
            if (seen == path) {
                Error(where, "template cycle " + chain_.Describe(file) + "; skipped");
                return nullptr;
            }
        const int innerDepth = baseDepth_ + depth + 1;
        if (innerDepth > kMaxDepth) {
            Error(where, "templates nested too deeply (more than " + std::to_string(kMaxDepth) + " levels) " +
                             chain_.Describe(file) + "; skipped");
            return nullptr;
        }
        auto doc = Resources::LoadDocument(path);
        if (!doc) {
            Error(where, "template '" + path + "' could not be loaded");
            return nullptr;
        }
        chain_.files.push_back(file);
        chain_.templates.push_back(path);
        BuildContext inner(file, scene_, chain_, innerDepth, nullptr, doc);
        GameObject* root = inner.BuildNode(*doc, nullptr, "", 0);
        inner.ApplyFields();
        chain_.files.pop_back();
        chain_.templates.pop_back();
        // The root joins this document's roots only if the caller places it at the top.
        return root;
    }

    void ApplyField(Component* c, const std::string& name, const Json& json, const std::string& path,
                    DocumentValues* values)
    {
        const TypeInfo* type = c->GetType();
        ConvertedValue* kept = nullptr;
        const FieldInfo* f = nullptr;
        if (values) {
            kept = &values->values.try_emplace(&json).first->second;
            if (type && kept->type == type) {
                f = kept->field;
            } else {
                f = type ? type->FindField(name) : nullptr;
                kept->type = type;
                kept->field = f;
            }
        } else {
            f = type ? type->FindField(name) : nullptr;
        }
        if (!f) {
            Error(path, c->GetTypeName() + " has no field '" + name + "'");
            return;
        }
        bool taken = false;
        if (kept) {
            if (!kept->converted) {
                kept->converted = true;
                kept->value = ContentLoader::ToValue(json);
                kept->holdsPath = detail::HoldsKind(kept->value, Value::Kind::Path);
            }
            if (!kept->holdsPath) {
                taken = f->set(f->owner->fromComponent(c), kept->value);
            } else {
                Value v = kept->value;
                if (!Resolve(v, path, name)) return;
                taken = f->set(f->owner->fromComponent(c), v);
            }
        } else {
            Value v = ContentLoader::ToValue(json);
            if (!Resolve(v, path, name)) return;
            taken = f->set(f->owner->fromComponent(c), v);
        }
        if (!taken)
            Error(path, "field '" + name + "' of " + c->GetTypeName() + " (" + f->typeName + ") does not take " +
                            json.Dump());
    }

    bool Resolve(Value& v, const std::string& path, const std::string& field)
    {
        // Lists and maps without a reference are taken as they are, not copied and rebuilt.
        if (!detail::HoldsKind(v, Value::Kind::Path)) return true;
        switch (v.GetKind()) {
            case Value::Kind::Path: {
                const PathRef& ref = *v.As<PathRef>();
                const Target target = Lookup(ref);
                if (!target.object) {
                    Error(path, "field '" + field + "': broken reference '" + ref.path +
                                    (ref.componentType.empty() ? "" : "' (" + ref.componentType + ")") + "'");
                    return false;
                }
                v = Value(ObjectLink{target.object->GetHandle(), target.component});
                return true;
            }
            case Value::Kind::List: {
                ValueList list = v.List();
                for (auto& e : list)
                    if (!Resolve(e, path, field)) e = Value();
                v = Value(std::move(list));
                return true;
            }
            case Value::Kind::Map: {
                ValueMap map = v.Map();
                for (auto& [k, e] : map)
                    if (!Resolve(e, path, field + "." + k)) e = Value();
                v = Value(std::move(map));
                return true;
            }
            default:
                return true;
        }
    }

    // An object or a component, and which of the two it is.
    struct Target {
        Object* object = nullptr;
        bool component = false;
    };

    Target Lookup(const PathRef& ref)
    {
        GameObject* go = nullptr;
        if (!ref.path.empty() && ref.path[0] == '#') {
            auto it = ids_.find(std::string_view(ref.path).substr(1));
            if (it == ids_.end()) return {};
            if (it->second.component) {
                auto* c = static_cast<Component*>(it->second.object);
                if (ref.componentType.empty()) return {c, true};
                go = c->GetGameObject();
            } else {
                go = static_cast<GameObject*>(it->second.object);
            }
        } else if (ref.path == "." || ref.path.empty()) {
            go = roots_.empty() ? nullptr : roots_.front();
        } else {
            std::string_view p = ref.path;
            size_t slash = p.find('/');
            std::string_view first = p.substr(0, slash);
            std::string_view rest = slash == std::string_view::npos ? std::string_view() : p.substr(slash + 1);
            for (GameObject* r : roots_)
                if (r->Name() == first) {
                    Transform* t = rest.empty() ? r->GetTransform() : r->GetTransform()->Find(rest);
                    if (t) {
                        go = t->GetGameObject();
                        break;
                    }
                }
            // Paths inside a template may leave out the root's own name.
            if (!go && !roots_.empty())
                if (Transform* t = roots_.front()->GetTransform()->Find(p)) go = t->GetGameObject();
        }
        if (!go) return {};
        if (ref.componentType.empty()) return {go, false};
        return {go->GetComponent(ref.componentType), true};
    }

    void Error(const std::string& path, const std::string& what)
    {
        Log::Error(file_ + ": " + (path.empty() ? "<root>" : path) + ": " + what);
    }

    std::string file_;
    int scene_;
    TemplateChain& chain_;
    int baseDepth_;
    const Json* rootTransform_;
    std::shared_ptr<const Json> kept_;  // held for the build, so its kept values stay its own
    DocumentValues* values_;
    std::vector<GameObject*> roots_;
    std::deque<NodeRecord> nodes_;
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Target, IdHash, std::equal_to<>> ids_;
};

}  // namespace

Value ContentLoader::ToValue(const Json& json)
{
    // The storage room's conversion, with the one form scenes add: {"ref": path, "component": type}
    // names an object or a component, resolved once the document is built.
    return JsonRecords::JsonToValue(json, [](const Json& object, Value& out) {
        const Json* ref = object.Find("ref");
        if (!ref || !ref->IsString()) return false;
        out = Value(PathRef{ref->AsString(), object.Get("component").AsString()});
        return true;
    });
}

std::vector<GameObject*> ContentLoader::BuildObjects(const Json& objects, int sceneHandle, Transform* parent,
                                                     const std::string& file, const std::string& templatePath,
                                                     const Json* rootTransform, std::shared_ptr<const Json> kept)
{
    Engine* engine = Engine::Current();
    if (!engine) return {};
    // A component that instantiates content while it wakes starts a build inside a build; a
    // template doing so for itself would otherwise recurse without end.
    if (gBuildsUnderWay >= kMaxDepth) {
        Log::Error(file + ": instantiated while " + std::to_string(kMaxDepth) +
                   " builds are under way (a template that instantiates itself?); skipped");
        return {};
    }
    struct BuildCount {
        BuildCount() { ++gBuildsUnderWay; }
        ~BuildCount() { --gBuildsUnderWay; }
    } counted;
    TemplateChain chain;
    chain.files.push_back(file);
    // A template instantiated on its own starts its chain with itself, so including itself is a cycle.
    if (!templatePath.empty()) chain.templates.push_back(templatePath);
    BuildContext ctx(file, sceneHandle, chain, 0, objects.IsObject() ? rootTransform : nullptr, std::move(kept));
    engine->BeginBuild();
    std::vector<GameObject*> top;
    if (objects.IsArray()) {
        for (const Json& doc : objects.Elements())
            if (GameObject* go = ctx.BuildNode(doc, parent, "", 0)) top.push_back(go);
    } else if (objects.IsObject()) {
        if (GameObject* go = ctx.BuildNode(objects, parent, "", 0)) top.push_back(go);
    } else {
        Log::Error(file + ": expected an object or a list of objects");
    }
    ctx.ApplyFields();
    engine->EndBuild(top);
    return top;
}

}  // namespace engine
