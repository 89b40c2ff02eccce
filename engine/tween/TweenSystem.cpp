#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

namespace {
// Serials are never reused, not even by a later engine, so a handle kept across a relaunch can never
// reach a newer tween that took its slot.
uint64_t gNextSerial = 1;
constexpr size_t kPrefetchAhead = 10;
constexpr size_t kPrefetchFrom = 2048;

void MarkKilled(detail::TweenCore& core)
{
    core.killed = true;
    if (!core.IsSequence()) return;
    for (auto& item : static_cast<detail::SequenceCore&>(core).items)
        if (item.tween) MarkKilled(*item.tween);
}
}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine)
{
    slots_.emplace_back();  // index 0 is never used, so an empty handle resolves to nothing
}

TweenSystem::~TweenSystem()
{
    ++busy_;
    pending_.clear();
    for (auto& list : active_) list.clear();
}

TweenSystem* TweenSystem::Current()
{
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<TweenSystem>() : nullptr;
}

// ---------------------------------------------------------------- frame

void TweenSystem::OnUpdate()
{
    Walk(UpdateType::Normal);
}

void TweenSystem::OnLateUpdate()
{
    Walk(UpdateType::Late);
}

namespace {

// The common value kinds skip the virtual Apply.
template <bool KnownRunning>
[[gnu::always_inline]] inline void AdvanceByKind(detail::TweenCore& core, double delta)
{
    if (core.kind == detail::TweenCore::Kind::Float) {
        // The commonest kind, tested first.
        core.AdvanceAs<detail::ValueTweener<float>, KnownRunning>(delta);
        return;
    }
    switch (core.kind) {
        case detail::TweenCore::Kind::Vector2:
            core.AdvanceAs<detail::ValueTweener<Vector2>, KnownRunning>(delta);
            break;
        case detail::TweenCore::Kind::Vector3:
            core.AdvanceAs<detail::ValueTweener<Vector3>, KnownRunning>(delta);
            break;
        case detail::TweenCore::Kind::Color:
            core.AdvanceAs<detail::ValueTweener<Color>, KnownRunning>(delta);
            break;
        default:
            core.Advance(delta);
            break;
    }
}

}  // namespace

inline void TweenSystem::Tick(detail::TweenCore& core, float scaledDelta, float unscaledDelta, bool checkTarget)
{
    if (checkTarget && !core.TargetAlive()) {
        Kill(core, false, false);
        return;
    }
    if (!core.playing || core.completed) return;
    const float delta = core.ignoreTimeScale ? unscaledDelta : scaledDelta;
    core.inUpdate = true;
    AdvanceByKind<false>(core, double(delta));
    core.inUpdate = false;
    if (core.NeedsSettling()) Settle(core);
}

[[gnu::always_inline]] inline void TweenSystem::Visit(std::unique_ptr<detail::TweenCore>& entry, UpdateType type,
                                                      float scaled, float unscaled, uint64_t targetsSeenAt)
{
    detail::TweenCore* core = entry.get();
    if (!core) return;
    // Every target of the list was found alive when Object::Deaths() read `targetsSeenAt`: while it
    // still does, no handle needs resolving.
    const bool checkTarget = Object::Deaths() != targetsSeenAt;
    // The commonest case: started, playing on scaled time, nothing asked of it, at its update point.
    // Its tick is written out here rather than called: a call per tween was a sixth of the walk.
    if (core->StateBits() == detail::TweenCore::kRunningOnScaledTime && core->updateType == type) {
        if (checkTarget && !core->TargetAlive()) {
            Kill(*core, false, false);
            return;
        }
        core->SetStateBits(detail::TweenCore::kRunningOnScaledTime | detail::TweenCore::kInUpdateBit);
        AdvanceByKind<true>(*core, double(scaled));
        core->inUpdate = false;
        if (core->NeedsSettling()) Settle(*core);
        return;
    }
    if (core->killed) return;
    if (core->updateType != type) {
        // Its update point changed after it joined: it joins the right list at the next merge.
        pending_.push_back(std::move(entry));
        dirty_ = true;
        return;
    }
    Tick(*core, scaled, unscaled, checkTarget);
}

void TweenSystem::Walk(UpdateType type)
{
    // Most frames of most scenes run no tweens at one of the two points (or at either).
    if (active_[size_t(type)].empty() && pending_.empty() && !dirty_) return;
    ++busy_;
    MergePending();
    const TimeState& time = engine_.GetTimeState();
    const float scaled = time.deltaTime;
    const float unscaled = time.unscaledDeltaTime;
    // New tweens go to pending_, so the list keeps its length during the walk; an entry may turn
    // null when its tween moves into a sequence.
    auto& list = active_[size_t(type)];
    const size_t n = list.size();
    // A walk in which no object died has found every target of the list alive (or killed its tween).
    const uint64_t seen = targetsSeenAt_[size_t(type)];
    const uint64_t deathsBefore = Object::Deaths();
    // Past what the caches hold, ask for the tweens a few steps ahead (a float tween, which the walk
    // reads whole, is one line) while this one runs, so they arrive before the walk.
    const size_t prefetchUntil = n > kPrefetchFrom ? n - kPrefetchAhead : 0;
    size_t i = 0;
    for (; i < prefetchUntil; ++i) {
        if (const void* ahead = list[i + kPrefetchAhead].get()) __builtin_prefetch(ahead);
        Visit(list[i], type, scaled, unscaled, seen);
    }
    for (; i < n; ++i) Visit(list[i], type, scaled, unscaled, seen);
    targetsSeenAt_[size_t(type)] = Object::Deaths() == deathsBefore ? deathsBefore : kTargetsUnseen;
    --busy_;
    Compact();
}

void TweenSystem::Settle(detail::TweenCore& core)
{
    // A callback asked its own tween to complete or restart; do it now that its step is over.
    for (int guard = 0; guard < 8 && !core.killed; ++guard) {
        if (core.restartRequested) {
            core.restartRequested = false;
            DoRestart(core, core.restartWithDelay);
            continue;
        }
        if (core.completeRequested) {
            core.completeRequested = false;
            if (!core.completed) {
                core.inUpdate = true;
                core.Goto(core.position, true);
                core.inUpdate = false;
            }
            continue;
        }
        break;
    }
    if (!core.killed && core.completed && core.autoKill && !core.Owner() && !core.restartRequested)
        Kill(core, false, true);
}

void TweenSystem::DoRestart(detail::TweenCore& core, bool includeDelay)
{
    core.Rewind();
    if (!includeDelay) core.position = core.delay;
    core.playing = true;
}

void TweenSystem::MergePending()
{
    if (pending_.empty()) return;
    // The joining tweens' targets have not been looked at in the walk.
    targetsSeenAt_ = {kTargetsUnseen, kTargetsUnseen};
    for (auto& core : pending_)
        if (core) active_[size_t(core->updateType)].push_back(std::move(core));
    pending_.clear();
}

void TweenSystem::Compact()
{
    if (busy_ > 0 || !dirty_) return;
    dirty_ = false;
    std::vector<std::unique_ptr<detail::TweenCore>> doomed;
    auto sweep = [&doomed](std::vector<std::unique_ptr<detail::TweenCore>>& list) {
        size_t out = 0;
        for (auto& core : list) {
            if (!core) continue;
            if (core->killed) {
                doomed.push_back(std::move(core));
                continue;
            }
            list[out++] = std::move(core);
        }
        list.resize(out);
    };
    for (auto& list : active_) sweep(list);
    sweep(pending_);
    // Callbacks' captures die here; keep any tween call they make from compacting underneath.
    ++busy_;
    doomed.clear();
    --busy_;
}

// ---------------------------------------------------------------- handles

uint64_t TweenSystem::Register(detail::TweenCore& core)
{
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    core.cold->slot = index;
    const uint64_t serial = gNextSerial++;
    slots_[index] = {&core, serial};
    return serial;
}

void TweenSystem::ReleaseSlots(detail::TweenCore& core)
{
    const uint32_t slot = core.cold->slot;
    if (slot != 0 && slot < slots_.size() && slots_[slot].core == &core) {
        slots_[slot] = {};
        freeSlots_.push_back(slot);
    }
    core.cold->slot = 0;
    if (!core.IsSequence()) return;
    for (auto& item : static_cast<detail::SequenceCore&>(core).items)
        if (item.tween) ReleaseSlots(*item.tween);
}

Tween TweenSystem::Add(std::unique_ptr<detail::TweenCore> core)
{
    if (core->ease == Ease::Unset) core->ease = defaultEase_;
    const uint64_t serial = Register(*core);
    Tween handle(core->cold->slot, serial);
    pending_.push_back(std::move(core));
    return handle;
}

Sequence TweenSystem::AddSequence(std::unique_ptr<detail::SequenceCore> core)
{
    if (core->ease == Ease::Unset) core->ease = Ease::Linear;
    const uint64_t serial = Register(*core);
    Sequence handle(core->cold->slot, serial);
    pending_.push_back(std::move(core));
    return handle;
}

detail::TweenCore* TweenSystem::Resolve(uint32_t index, uint64_t serial) const
{
    if (index == 0 || index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (slot.serial != serial || !slot.core || slot.core->killed) return nullptr;
    return slot.core;
}

// ---------------------------------------------------------------- control

void TweenSystem::Kill(detail::TweenCore& core, bool complete, bool runOnKill)
{
    if (core.killed || core.Owner()) return;
    if (complete && !core.completed) {
        if (core.inUpdate) {
            // From inside its own callbacks: finish the step, complete, then go (see Settle).
            core.completeRequested = true;
            core.autoKill = true;
            return;
        }
        Complete(core);
        if (core.killed) return;
    }
    MarkKilled(core);
    ReleaseSlots(core);
    dirty_ = true;
    if (runOnKill && core.cold->extras && core.cold->extras->onKill) {
        ++busy_;
        core.Fire(&detail::TweenCore::Extras::onKill);
        --busy_;
    }
}

void TweenSystem::Complete(detail::TweenCore& core)
{
    if (core.killed || core.Owner()) return;
    if (core.inUpdate) {
        core.completeRequested = true;
        return;
    }
    ++busy_;
    if (!core.TargetAlive()) {
        Kill(core, false, false);
    } else {
        if (!core.completed) {
            core.inUpdate = true;
            core.Goto(core.position, true);
            core.inUpdate = false;
        }
        Settle(core);
    }
    --busy_;
    Compact();
}

void TweenSystem::Restart(detail::TweenCore& core, bool includeDelay)
{
    if (core.killed || core.Owner()) return;
    if (core.inUpdate) {
        core.restartRequested = true;
        core.restartWithDelay = includeDelay;
        core.completeRequested = false;
        return;
    }
    ++busy_;
    DoRestart(core, includeDelay);
    --busy_;
}

bool TweenSystem::Adopt(detail::SequenceCore& sequence, detail::TweenCore& child, double at, bool prepend)
{
    const char* refusal = nullptr;
    if (sequence.started || sequence.Owner())
        refusal = "the sequence has already started or is itself placed in a sequence";
    else if (child.Owner())
        refusal = "the tween is already placed in a sequence";
    else if (child.started || child.inUpdate)
        refusal = "the tween has already started";
    else if (child.IsSequence() && static_cast<detail::SequenceCore&>(child).Contains(&sequence))
        refusal = "a sequence cannot contain itself";
    if (refusal) {
        Log::Warning(std::string("Sequence: a tween was not placed: ") + refusal + ".");
        return false;
    }

    std::unique_ptr<detail::TweenCore> owned;
    for (auto it = pending_.rbegin(); it != pending_.rend() && !owned; ++it)
        if (it->get() == &child) owned = std::move(*it);
    for (auto& list : active_)
        for (auto it = list.rbegin(); it != list.rend() && !owned; ++it)
            if (it->get() == &child) owned = std::move(*it);  // the walk skips the null left behind
    std::erase_if(pending_, [](const auto& p) { return !p; });
    dirty_ = true;
    if (!owned) {
        Log::Warning("Sequence: a tween was not placed: it is not a tween of this engine.");
        return false;
    }
    if (owned->cold->loops < 0) {
        Log::Warning("Sequence: an endless tween placed in a sequence plays one pass.");
        owned->cold->loops = 1;
    }
    owned->EnsureExtras().owner = &sequence;
    owned->playing = true;
    if (prepend) {
        sequence.Shift(owned->Span());
        sequence.Place(0.0, std::move(owned));
    } else {
        sequence.Place(at, std::move(owned));
    }
    return true;
}

// ---------------------------------------------------------------- global operations

std::vector<detail::TweenCore*> TweenSystem::LiveTopLevel() const
{
    std::vector<detail::TweenCore*> out;
    out.reserve(active_[0].size() + active_[1].size() + pending_.size());
    for (const auto* list : {&active_[0], &active_[1], &pending_})
        for (const auto& core : *list)
            if (core && !core->killed && !core->Owner()) out.push_back(core.get());
    return out;
}

int TweenSystem::KillMatching(const std::function<bool(const detail::TweenCore&)>& match, bool complete)
{
    ++busy_;
    int count = 0;
    for (detail::TweenCore* core : LiveTopLevel()) {
        if (core->killed || core->Owner() || !match(*core)) continue;
        Kill(*core, complete, true);
        ++count;
    }
    --busy_;
    Compact();
    return count;
}

int TweenSystem::KillTarget(uint64_t targetHandle, bool complete)
{
    if (targetHandle == 0) return 0;
    return KillMatching([targetHandle](const detail::TweenCore& c) { return c.cold->targetHandle == targetHandle; },
                        complete);
}

int TweenSystem::KillId(const TweenId& id, bool complete)
{
    if (id.IsEmpty()) return 0;
    return KillMatching([&id](const detail::TweenCore& c) { return c.HasId(id); }, complete);
}

int TweenSystem::KillAll(bool complete)
{
    return KillMatching([](const detail::TweenCore&) { return true; }, complete);
}

int TweenSystem::CompleteTarget(uint64_t targetHandle)
{
    if (targetHandle == 0) return 0;
    ++busy_;
    int count = 0;
    for (detail::TweenCore* core : LiveTopLevel()) {
        if (core->killed || core->cold->targetHandle != targetHandle || core->completed) continue;
        Complete(*core);
        ++count;
    }
    --busy_;
    Compact();
    return count;
}

int TweenSystem::CompleteId(const TweenId& id)
{
    if (id.IsEmpty()) return 0;
    ++busy_;
    int count = 0;
    for (detail::TweenCore* core : LiveTopLevel()) {
        if (core->killed || !core->HasId(id) || core->completed) continue;
        Complete(*core);
        ++count;
    }
    --busy_;
    Compact();
    return count;
}

bool TweenSystem::IsTweening(uint64_t targetHandle, bool playingOnly) const
{
    if (targetHandle == 0) return false;
    for (detail::TweenCore* core : LiveTopLevel())
        if (core->cold->targetHandle == targetHandle && (!playingOnly || (core->playing && !core->completed)))
            return true;
    return false;
}

bool TweenSystem::IsTweeningId(const TweenId& id, bool playingOnly) const
{
    if (id.IsEmpty()) return false;
    for (detail::TweenCore* core : LiveTopLevel())
        if (core->HasId(id) && (!playingOnly || (core->playing && !core->completed))) return true;
    return false;
}

void TweenSystem::ClearAll()
{
    for (detail::TweenCore* core : LiveTopLevel()) {
        MarkKilled(*core);
        ReleaseSlots(*core);
        dirty_ = true;
    }
    Compact();
}

int TweenSystem::ActiveCount() const
{
    return int(LiveTopLevel().size());
}

void TweenSystem::SetDefaultEase(Ease ease)
{
    if (ease != Ease::Unset) defaultEase_ = ease;
}

uint64_t TweenSystem::NextShakeSeed()
{
    shakeSeed_ = shakeSeed_ * 6364136223846793005ull + 1442695040888963407ull;
    return shakeSeed_;
}

}  // namespace engine
