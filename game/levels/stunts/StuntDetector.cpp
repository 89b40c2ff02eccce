/*
 * Builds one StuntInfo per readable stunt record and offers each reported hit to all of them,
 * adding up points and completions and handing each completion to the pop-up list. Callers reach
 * the detector through single_, which Awake sets and OnDestroy clears, so they must expect null
 * outside that span. Update passes the frame time on so that unfinished sequences can lapse.
 */
#include "game/levels/stunts/StuntDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEStuntDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/levels/stunts/StuntInfoShow.h"

engine::Ref<StuntDetector> StuntDetector::single_;

void StuntDetector::Reflect(engine::TypeBuilder<StuntDetector>& t)
{
    t.Field("totalScore", &StuntDetector::totalScore)
        .Field("completedStunts", &StuntDetector::completedStunts)
        .Method("StarSlow", &StuntDetector::StarSlow);
}

StuntDetector* StuntDetector::single()
{
    return single_.Get();
}

void StuntDetector::Awake()
{
    single_ = this;
    infos.clear();
    auto keys = Main::Sington()->GetKeysBySchema(GDEStuntDataData::SchemaName);
    if (!keys) {
        engine::Log::Warning("StuntDetector: the game data has no stunts", GetGameObject());
        return;
    }
    for (const std::string& key : *keys) {
        auto record = GDEDataExtensions::TryGetCustom<GDEStuntDataData>(key);
        // A key without a readable record is skipped, and the remaining stunts still load.
        if (!record) continue;
        StuntInfo info;
        info.LoadData(*record);
        infos.push_back(std::move(info));
    }
}

void StuntDetector::OnDestroy()
{
    // Only the current holder clears the reference: if another detector has woken since,
    // destroying the old one must not unset it.
    if (single_.Get() == this) single_ = nullptr;
}

void StuntDetector::Update()
{
    const float dt = engine::Time::DeltaTime();
    for (StuntInfo& info : infos) info.Deal(dt);
}

void StuntDetector::AddStunts(const std::string& sname, engine::GameObject* target, float keepTime)
{
    for (StuntInfo& info : infos) {
        // True comes only with the completing hit, so the lines below run once per completion. The
        // loop does not stop there: two records with the same hit name can both score on one hit.
        if (!info.AddNewOne(sname, target, keepTime)) continue;
        totalScore += info.score;
        ++completedStunts;
        engine::Log::Info("Stunt: " + info.stuntNameEn + " +" + std::to_string(info.score));
        if (StuntInfoShow* show = engine::FindObjectOfType<StuntInfoShow>())
            show->AddNewSuntInfo(info.stuntNameEn, info.score);
    }
}

engine::Routine StuntDetector::DealSlow(float keepTime)
{
    TimeManager::Set_scale(0.5f);
    // The wait is itself slowed: 0.5 s of game time at half speed takes about 1 s of real time.
    co_await engine::WaitForSeconds{keepTime};
    // No lock: an overlapping slow motion's end still restores full speed.
    TimeManager::Set_scale(1.0f);
}

void StuntDetector::StarSlow(float keepTime)
{
    StartCoroutine(DealSlow(keepTime));
}
