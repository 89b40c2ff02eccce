/*
 * Builds a timeline through a weak handle. Every placing call first asks Editable for the sequence
 * behind the handle, then works out a time from the sequence's duration or lastPlaced and passes
 * the item on: tweens go to the tween system's Adopt, callbacks and intervals straight to the
 * SequenceCore. Each call returns the handle itself even when nothing was added, so chains keep
 * going.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// The sequence behind a handle when items may still be placed in it, with a warning otherwise.
detail::SequenceCore* Editable(detail::TweenCore* core, const char* operation)
{
    // An inactive handle or a plain tween is turned down without a warning.
    if (!core || !core->IsSequence()) return nullptr;
    // A parent sequence records a child's span when it is placed, so a child that grew afterwards
    // would no longer fit its slot.
    if (core->started || core->Owner()) {
        Log::Warning(std::string("Sequence::") + operation +
                     ": the sequence has already started or is placed in another sequence; nothing was added.");
        return nullptr;
    }
    return static_cast<detail::SequenceCore*>(core);
}

}  // namespace

Sequence Sequence::Create()
{
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        Log::Error("Sequence::Create: no tween system is running; nothing was made.");
        return {};
    }
    return system->AddSequence(std::make_unique<detail::SequenceCore>());
}

Sequence& Sequence::Append(const Tween& tween)
{
    if (detail::SequenceCore* seq = Editable(Core(), "Append")) {
        if (detail::TweenCore* child = tween.Core())
            TweenSystem::Current()->Adopt(*seq, *child, seq->duration, false);
        else
            Log::Warning("Sequence::Append: the tween is not active; nothing was added.");
    }
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween)
{
    if (detail::SequenceCore* seq = Editable(Core(), "Prepend")) {
        if (detail::TweenCore* child = tween.Core())
            TweenSystem::Current()->Adopt(*seq, *child, 0.0, true);
        else
            Log::Warning("Sequence::Prepend: the tween is not active; nothing was added.");
    }
    return *this;
}

// Starts at lastPlaced, which intervals at the end and callbacks leave alone: after a tween
// appended at 2 and an AppendInterval, Join still places at 2.
Sequence& Sequence::Join(const Tween& tween)
{
    if (detail::SequenceCore* seq = Editable(Core(), "Join")) {
        if (detail::TweenCore* child = tween.Core())
            TweenSystem::Current()->Adopt(*seq, *child, seq->lastPlaced, false);
        else
            Log::Warning("Sequence::Join: the tween is not active; nothing was added.");
    }
    return *this;
}

// A negative time is lifted to 0, so no item sits before the start of the timeline.
Sequence& Sequence::Insert(float atSeconds, const Tween& tween)
{
    if (detail::SequenceCore* seq = Editable(Core(), "Insert")) {
        if (detail::TweenCore* child = tween.Core())
            TweenSystem::Current()->Adopt(*seq, *child, std::max(0.0f, atSeconds), false);
        else
            Log::Warning("Sequence::Insert: the tween is not active; nothing was added.");
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    // An interval is no item, only a longer duration, so the next Append starts later by that
    // much. A negative length adds nothing.
    if (detail::SequenceCore* seq = Editable(Core(), "AppendInterval")) seq->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    // Shift moves lastPlaced along with the items, so a later Join still lines up with the same
    // tween.
    if (detail::SequenceCore* seq = Editable(Core(), "PrependInterval")) seq->Shift(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (detail::SequenceCore* seq = Editable(Core(), "AppendCallback"))
        seq->PlaceCallback(seq->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback)
{
    if (detail::SequenceCore* seq = Editable(Core(), "InsertCallback"))
        seq->PlaceCallback(std::max(0.0f, atSeconds), std::move(callback));
    return *this;
}

}  // namespace engine
