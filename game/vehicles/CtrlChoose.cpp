/*
 * Lights the one mark that belongs to the chosen control layout: a press stores its index and
 * relights the marks, and start-up reads the index back.
 */
#include "game/vehicles/CtrlChoose.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/storage/SettingsStore.h"

void CtrlChoose::Reflect(engine::TypeBuilder<CtrlChoose>& t)
{
    t.Field("yess", &CtrlChoose::yess)
        .Field("nowChoose", &CtrlChoose::nowChoose)
        .Method("Choose1", &CtrlChoose::Choose1)
        .Method("Choose2", &CtrlChoose::Choose2)
        .Method("Choose3", &CtrlChoose::Choose3);
}

// An unusable value is corrected for the caller but not written back: with three layouts a stored
// 5 gives 2 and -1 gives 0.
int CtrlChoose::StoredCtrlType(int count)
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    const int stored = store ? store->GetInt("CtrlType", 0) : 0;
    // Must come before the clamp, where no layouts would turn a stored 5 into -1.
    if (count <= 0) return 0;
    if (stored >= 0 && stored < count) return stored;
    const int valid = stored < 0 ? 0 : count - 1;
    engine::Log::Warning("CtrlType " + std::to_string(stored) + " has no layout; using " + std::to_string(valid));
    return valid;
}

void CtrlChoose::Choose1()
{
    Choose(0);
}

void CtrlChoose::Choose2()
{
    Choose(1);
}

void CtrlChoose::Choose3()
{
    Choose(2);
}

void CtrlChoose::Start()
{
    nowChoose = StoredCtrlType(int(yess.size()));
    Refresh();
}

void CtrlChoose::Choose(int id)
{
    nowChoose = id;
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) store->SetInt("CtrlType", id);
    Refresh();
}

void CtrlChoose::Refresh()
{
    // Every mark goes dark first, so an index without a mark leaves none lit.
    for (const auto& mark : yess)
        if (engine::GameObject* go = mark.Get()) go->SetActive(false);
    if (nowChoose >= 0 && size_t(nowChoose) < yess.size())
        if (engine::GameObject* go = yess[size_t(nowChoose)].Get()) go->SetActive(true);
}
