/*
 * Queues scene loads and unloads when they are asked for and carries them out in OnEndOfFrame:
 * unloads first, then direct loads, then one step of the foremost background load. Requests are
 * checked against the build list by Resolve, so LoadBuildList has to come first; it also sets the
 * folder that scene files are read from. Activate does the actual change: it creates the scene,
 * drops the others in Single mode, builds the content and tells the listeners. SceneDocument
 * supplies that content and keeps parsed files for the next visit.
 */
#include "engine/scene/SceneManager.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ContentLoader.h"
#include "engine/scene/Resources.h"
#include "engine/storage/Json.h"

namespace engine {

namespace {
// Each frame a background load advances this much, up to the 0.9 where activation waits.
constexpr float kProgressPerFrame = 0.3f;
// Serves both as the cap on progress and as the threshold for activation, so the comparison in
// OnEndOfFrame is met exactly. An operation starting at 0 goes 0.3, 0.6, 0.9 and can activate on
// the fourth frame.
constexpr float kHeldProgress = 0.9f;
}  // namespace

SceneManager* SceneManager::Get()
{
    Engine* e = Engine::Current();
    return e ? e->GetSystem<SceneManager>() : nullptr;
}

Status SceneManager::LoadBuildList(const std::string& contentRoot)
{
    contentRoot_ = contentRoot;
    std::string file = contentRoot + "/build.json";
    auto doc = Json::ParseFile(file, Resources::MaxFileBytes());
    if (!doc) return Status::Fail("cannot read the build list: " + doc.error());
    const Json& scenes = doc->Get("scenes");
    if (!scenes.IsArray() || scenes.Size() == 0)
        return Status::Fail(file + ": \"scenes\" must be a non-empty list of scene names");
    // Gathered aside and moved into buildList_ only when the whole list has been read, so a
    // failure leaves the previous list in force.
    std::vector<std::string> list;
    for (const Json& s : scenes.Elements()) {
        if (!s.IsString() || s.AsString().empty())
            return Status::Fail(file + ": every scene name must be a non-empty string");
        // Kept in place so the build indices hold; loading it is refused.
        if (!Resources::IsSafePath(s.AsString()))
            Log::Error(file + ": the scene name '" + s.AsString() + "' is not a plain path inside the scenes folder");
        list.push_back(s.AsString());
    }
    buildList_ = std::move(list);
    return Status::Ok();
}

int SceneManager::BuildIndexOf(std::string_view name) const
{
    // The first match wins, so a name listed twice resolves to its lower index.
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return int(i);
    return -1;
}

bool SceneManager::Resolve(std::string_view name, int index, std::string& outName, int& outIndex) const
{
    // A non-empty name takes precedence and the index is then ignored; callers that go by index
    // pass an empty name. The outputs are meant to be used only when this returns true. With three
    // scenes, index 2 passes and 3 is refused.
    if (!name.empty()) {
        outIndex = BuildIndexOf(name);
        if (outIndex < 0) {
            Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list.");
            return false;
        }
        outName = std::string(name);
        return true;
    }
    if (index < 0 || index >= int(buildList_.size())) {
        Log::Error("Cannot load scene: build index " + std::to_string(index) + " is out of range (the build list has " +
                   std::to_string(buildList_.size()) + " scenes).");
        return false;
    }
    outIndex = index;
    outName = buildList_[size_t(index)];
    return true;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    std::string n;
    int i;
    // Caught before Resolve, which would take an empty name as a request by index and complain
    // about -1.
    if (name.empty()) {
        Log::Error("Cannot load a scene with an empty name.");
        return false;
    }
    if (!Resolve(name, -1, n, i)) return false;
    // True means queued, not loaded: the scene opens at the next OnEndOfFrame.
    pending_.push_back({n, i, mode});
    return true;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode)
{
    std::string n;
    int i;
    if (!Resolve({}, buildIndex, n, i)) return false;
    pending_.push_back({n, i, mode});
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    std::string n;
    int i;
    if (name.empty()) {
        Log::Error("Cannot load a scene with an empty name.");
        return nullptr;
    }
    if (!Resolve(name, -1, n, i)) return nullptr;
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = n;
    op->buildIndex_ = i;
    op->mode_ = mode;
    // The caller and the queue share this object, so the progress set in OnEndOfFrame shows up in
    // the caller's handle.
    async_.push_back(op);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode)
{
    std::string n;
    int i;
    if (!Resolve({}, buildIndex, n, i)) return nullptr;
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = n;
    op->buildIndex_ = i;
    op->mode_ = mode;
    async_.push_back(op);
    return op;
}

bool SceneManager::UnloadScene(std::string_view name)
{
    // The lookup leaves out the long-lived scene, so that one cannot be unloaded from here.
    if (!GetSceneByName(name).IsValid()) return false;
    pendingUnloads_.emplace_back(name);
    return true;
}

SceneInfo SceneManager::GetActiveScene() const
{
    Engine* e = Engine::Current();
    if (!e) return {};
    SceneRecord* s = e->GetScene(e->ActiveSceneHandle());
    return s ? SceneInfo{s->handle, s->name, s->buildIndex} : SceneInfo{};
}

const std::string& SceneManager::ActiveSceneName() const
{
    // Gives the returned reference something lasting to point at when there is no active scene.
    // Otherwise it refers to the record's own name and is valid only as long as that record.
    static const std::string kNone;
    Engine* e = Engine::Current();
    SceneRecord* s = e ? e->GetScene(e->ActiveSceneHandle()) : nullptr;
    return s ? s->name : kNone;
}

std::vector<SceneInfo> SceneManager::LoadedScenes() const
{
    std::vector<SceneInfo> out;
    Engine* e = Engine::Current();
    if (!e) return out;
    for (SceneRecord* s : e->LoadedScenes())
        if (s->handle != e->LongLivedSceneHandle()) out.push_back({s->handle, s->name, s->buildIndex});
    return out;
}

SceneInfo SceneManager::GetSceneByName(std::string_view name) const
{
    for (auto& s : LoadedScenes())
        if (s.name == name) return s;
    return {};
}

std::vector<GameObject*> SceneManager::GetRootGameObjects(const SceneInfo& scene) const
{
    std::vector<GameObject*> out;
    Engine* e = Engine::Current();
    SceneRecord* s = e ? e->GetScene(scene.handle) : nullptr;
    if (!s) return out;
    for (GameObject* go : s->roots)
        if (!go->IsDestroyed()) out.push_back(go);
    return out;
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener)
{
    // Ids count upwards and are not handed out again after removal, so a stale id cannot remove a
    // newer listener.
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id)
{
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void SceneManager::Activate(const std::string& name, int buildIndex, LoadSceneMode mode)
{
    Engine* e = Engine::Current();
    int handle = e->CreateScene(name, buildIndex);
    if (mode == LoadSceneMode::Single) {
        // The new scene is made active before the old ones go, so the active scene is not among
        // those being unloaded.
        e->SetActiveScene(handle);
        // Handles are collected first so that unloading does not disturb the walk over the loaded
        // scenes.
        std::vector<int> old;
        for (SceneRecord* s : e->LoadedScenes())
            if (s->handle != handle && s->handle != e->LongLivedSceneHandle()) old.push_back(s->handle);
        for (int h : old) e->UnloadScene(h);
    }
    // Starts out as a failure, so a refused name takes the same path as an unreadable file: the
    // error is logged, the scene stays open without content and the listeners are still called.
    Result<std::shared_ptr<const Json>> doc =
        Result<std::shared_ptr<const Json>>::Fail("the name is not a plain path inside the scenes folder");
    if (Resources::IsSafePath(name)) doc = SceneDocument(contentRoot_ + "/scenes/" + name + ".json");
    if (!doc) {
        Log::Error("Scene '" + name + "' has no readable content; it opens empty: " + doc.error());
    } else {
        // Held for the build: a scene loaded while this one wakes may replace the kept document.
        std::shared_ptr<const Json> held = doc.value();
        ContentLoader::BuildObjects(held->Get("objects"), handle, nullptr, "scenes/" + name + ".json", {}, nullptr,
                                    held);
    }
    SceneInfo info{handle, name, buildIndex};
    // Runs over a copy, because a listener may add or remove listeners and invalidate the
    // iteration. One removed during this round is therefore still called once more.
    auto listeners = listeners_;
    for (auto& [id, l] : listeners)
        if (l) l(info, mode);
}

Result<std::shared_ptr<const Json>> SceneManager::SceneDocument(const std::string& file)
{
    // Scenes are entered again and again (the garage between levels): a file read once is parsed
    // once, and read again only when it changed on disk.
    std::error_code sizeError, timeError;
    // The error_code overloads keep a missing file from throwing. If either query fails, the cache
    // is neither consulted nor filled, and ParseFile reports what is wrong.
    const std::uintmax_t bytes = std::filesystem::file_size(file, sizeError);
    const auto modified = std::filesystem::last_write_time(file, timeError);
    const bool known = !sizeError && !timeError;
    const std::int64_t stamp = known ? std::int64_t(modified.time_since_epoch().count()) : 0;
    // The size limit is part of the match, so a file accepted under a higher limit is checked
    // again once the limit changes.
    if (known)
        if (auto it = parsed_.find(file); it != parsed_.end() && it->second.bytes == bytes &&
                                          it->second.modified == stamp &&
                                          it->second.maxBytes == Resources::MaxFileBytes())
            return Result<std::shared_ptr<const Json>>::Ok(it->second.doc);
    Result<Json> parsed = Json::ParseFile(file, Resources::MaxFileBytes());
    if (!parsed) {
        parsed_.erase(file);
        return Result<std::shared_ptr<const Json>>::Fail(parsed.error());
    }
    auto doc = std::make_shared<const Json>(std::move(parsed.value()));
    // Size and time were read before parsing. If the file changes in between, the stored stamp is
    // the older one, and the next call sees a mismatch and parses again.
    if (known) parsed_[file] = ParsedScene{doc, bytes, stamp, Resources::MaxFileBytes()};
    return Result<std::shared_ptr<const Json>>::Ok(std::move(doc));
}

void SceneManager::OnEndOfFrame()
{
    if (!pendingUnloads_.empty()) {
        // The queue is emptied before the work starts, so an unload requested meanwhile waits for
        // the next frame's end. clear() is needed because a moved-from vector has no guaranteed
        // content.
        auto names = std::move(pendingUnloads_);
        pendingUnloads_.clear();
        for (auto& n : names) {
            // Looked up again by name, since the scene may have gone after the request was made.
            SceneInfo s = GetSceneByName(n);
            if (s.IsValid()) Engine::Current()->UnloadScene(s.handle);
        }
    }
    if (!pending_.empty()) {
        // Taken out in the same way: a LoadScene called from Awake or from a listener goes into
        // the fresh queue and runs a frame later, instead of growing the list being walked. Two
        // Single loads queued together both run, the second replacing the first.
        auto loads = std::move(pending_);
        pending_.clear();
        for (auto& l : loads) Activate(l.name, l.buildIndex, l.mode);
    }
    // Background loads go one at a time: a held load keeps the ones behind it waiting.
    if (!async_.empty()) {
        auto op = async_.front();
        if (op->progress_ >= kHeldProgress && op->allowActivation_) {
            // Dequeued before Activate, whose listeners may queue further background loads; the
            // local `op` keeps the operation alive. Progress 1 and done_ are set only afterwards,
            // so during activation it still counts as unfinished.
            async_.erase(async_.begin());
            Activate(op->name_, op->buildIndex_, op->mode_);
            op->progress_ = 1.0f;
            op->done_ = true;
        } else {
            op->progress_ = std::min(kHeldProgress, op->progress_ + kProgressPerFrame);
        }
    }
}

}  // namespace engine
