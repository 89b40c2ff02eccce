/*
 * Counts hits on different objects towards one stunt: AddNewOne starts or extends a sequence, Deal
 * runs its window down, and Clear returns it to idle.
 */
#include "game/levels/stunts/StuntInfo.h"

#include <algorithm>

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "game/core/GDEStuntDataData.h"

void StuntInfo::LoadData(const GDEStuntDataData& record)
{
    stuntName = record.itemName();
    needTrigger = record.needTrigger();
    stuntNameEn = record.stuntName();
    score = record.score();
}

bool StuntInfo::AddNewOne(const std::string& sname, engine::GameObject* target, float keepTime)
{
    if (sname != stuntName) return false;
    // The same object twice starts the sequence over, with this hit as its first.
    if (std::find(nowTriggers.begin(), nowTriggers.end(), target) != nowTriggers.end()) Clear();
    isStunting = true;
    nowTriggers.emplace_back(target);
    // The window is set afresh, not added to, so the time limit runs from the latest hit.
    nowLeftTime = keepTime;
    ++nowIndex;
    // With needTrigger 3, hits on A, B, C complete the stunt; A, B, A leaves nowIndex at 1.
    if (nowIndex < needTrigger) return false;
    if (nowIndex >= 2) engine::AudioManager::PlaySound("Cheer");
    Clear();
    return true;
}

void StuntInfo::Deal(float dt)
{
    if (!isStunting) return;
    nowLeftTime -= dt;
    if (nowLeftTime <= 0) Clear();
}

void StuntInfo::Clear()
{
    isStunting = false;
    nowTriggers.clear();
    nowIndex = 0;
    nowLeftTime = 0;
}
