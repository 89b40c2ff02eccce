/*
 * Keeps a row of life cells in step with the stored "playerLife" count. Each frame Update runs
 * FreshTime, which passes the count to SetPesent and then writes the waiting time; SetPesent
 * compares it with the enabled cells and has AddLife switch at most one. Apart from that loop, the
 * "OnBuy" notification opens the lives panel.
 */
#include "game/frontend/LifeSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/TransformTween.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/OilAdder.h"
#include "game/frontend/PPAdder.h"

void LifeSlider::Start()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "OnBuy");
}

void LifeSlider::OnDestroy()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, "OnBuy");
}

void LifeSlider::Update()
{
    FreshTime();
}

void LifeSlider::FreshTime()
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    SetPesent(store ? store->GetInt("playerLife", 0) : 0);
    // Full lives have nothing to wait for, so the clock is not asked.
    if (PPAdder::LivesFull()) {
        if (engine::Text* text = timeText.Get()) text->SetText("00:00");
        return;
    }
    PPAdder* clock = PPAdder::GetSington();
    OilAdder::SetTime(timeText.Get(), clock ? clock->nowLifeWaitTime : 0.0f);
}

void LifeSlider::SetPesent(int count)
{
    // Recounted from the cells on each call, so no earlier value matters. With 3 cells enabled and
    // 5 lives stored, this frame enables the fourth and the next frame the fifth.
    oldLifeNumber = 0;
    for (const engine::Ref<engine::Image>& cell : cells)
        if (cell && cell->IsEnabled()) ++oldLifeNumber;
    if (oldLifeNumber < count)
        AddLife(1);
    else if (oldLifeNumber > count)
        AddLife(-1);
}

void LifeSlider::AddLife(int step)
{
    engine::Image* chosen = nullptr;
    if (step > 0) {
        for (const engine::Ref<engine::Image>& cell : cells)
            if (cell && !cell->IsEnabled()) {
                chosen = cell.Get();
                break;
            }
        // Reached when the stored count exceeds the number of cells; the bar stays full and
        // nothing is posted.
        if (!chosen) return;
        chosen->SetEnabled(true);
        engine::TransformTween::Scale(chosen->GetGameObject()->GetTransform(), 1.0f, 1.0f);
    } else {
        // Stops at the first gap, leaving the last cell before it: on, on, on, off picks the
        // third.
        for (const engine::Ref<engine::Image>& cell : cells) {
            if (!cell || !cell->IsEnabled()) break;
            chosen = cell.Get();
        }
        if (!chosen) return;
        chosen->SetEnabled(false);
        engine::TransformTween::Scale(chosen->GetGameObject()->GetTransform(), 0.0f, 1.0f);
    }
    // Posted only after a cell has really changed, since both early returns skip it.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, "CheckBuyState");
}

void LifeSlider::OnBuy()
{
    if (!engine::Resources::Instantiate("PPAddCanvas"))
        engine::Log::Warning("LifeSlider: no template \"PPAddCanvas\"", this);
}

void LifeSlider::Reflect(engine::TypeBuilder<LifeSlider>& t)
{
    t.Field("cells", &LifeSlider::cells)
        .Field("timeText", &LifeSlider::timeText)
        .Field("oldLifeNumber", &LifeSlider::oldLifeNumber)
        .Method("FreshTime", &LifeSlider::FreshTime)
        .Method("OnBuy", &LifeSlider::OnBuy);
}
