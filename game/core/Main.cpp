/*
 * Gives access to the user record and the level records, and answers questions about progress from
 * them. The current level comes from the cached user record, while level records are looked up
 * afresh by a key built from their number. The next-level methods all work on nowlevel + 1, so
 * they agree on which level comes next.
 */
#include "game/core/Main.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/SoundSetting.h"
#include "game/frontend/ModeInfo.h"

engine::Ref<Main> Main::_mainSington;

Main* Main::Sington()
{
    // A reference to a destroyed Main yields null here, so a new one is built.
    if (Main* live = _mainSington.Get()) return live;
    engine::GameObject* go = engine::GameObject::Create("Main");
    if (!go) return nullptr;
    engine::DontDestroyOnLoad(go);
    _mainSington = go->AddComponent<Main>();
    GDEDataExtensions::InitGDEDataManager();
    return _mainSington.Get();
}

void Main::Awake()
{
    GDEDataExtensions::InitGDEDataManager();
}

std::shared_ptr<GDEUserDataData> Main::GetUserData()
{
    // Callers share this one object, so a change made in memory by one is seen by the others;
    // separate lookups would hand out separate copies.
    if (GDEDataExtensions::IsNullOrEmpty(_userData))
        GDEDataExtensions::TryGetCustom<GDEUserDataData>("UserData", _userData);
    return _userData;
}

std::string Main::GetLevelDataKey(int levelIndex)
{
    return "level" + std::to_string(levelIndex);
}

std::shared_ptr<GDELevelDataData> Main::GetNowLevelData(int levelIndex)
{
    std::shared_ptr<GDELevelDataData> record;
    GDEDataExtensions::TryGetCustom<GDELevelDataData>(GetLevelDataKey(levelIndex), record);
    return record;
}

std::shared_ptr<GDELevelDataData> Main::GetNextLevelData()
{
    // With nowlevel 4 this looks up "level5".
    return GetNowLevelData(GetUserData()->nowlevel() + 1);
}

std::optional<std::vector<std::string>> Main::GetKeysBySchema(std::string_view schemaName)
{
    return GDEDataExtensions::GetKeysList(schemaName);
}

bool Main::IsLastLevel()
{
    // Tests the key alone, without building a record.
    if (GDEDataExtensions::ExistKey(GetLevelDataKey(GetUserData()->nowlevel() + 1))) return false;
    engine::Log::Info(" Last Level");
    return true;
}

void Main::SetNextLevelUnlock()
{
    std::shared_ptr<GDELevelDataData> next = GetNextLevelData();
    if (GDEDataExtensions::IsNullOrEmpty(next)) {
        engine::Log::Info(" Last Level");
        return;
    }
    // The record is a fresh copy that is dropped on return, so the unlock reaches later lookups
    // through the stored value.
    next->Set_isunlcok(true);
}

bool Main::CanShowSkipLevelButton()
{
    // Free mode answers before the user record is read, and skips the summary log below.
    if (ModeInfo* mode = ModeInfo::GetSington(); mode && mode->IsInFreeMode()) return false;
    int nowLevel = GetUserData()->nowlevel();
    bool result = true;
    std::shared_ptr<GDELevelDataData> next = GetNowLevelData(nowLevel + 1);
    if (GDEDataExtensions::IsNullOrEmpty(next)) {
        engine::Log::Info(" Last Level");
        result = false;
    } else {
        engine::Log::Info(next->Key());
        if (next->isunlcok()) {
            engine::Log::Info("Next Level unlocked");
            result = false;
        }
    }
    std::ostringstream line;
    line << "Can Show Skip Button : " << nowLevel << " --> " << (result ? "True" : "False")
         << " -> Time: " << engine::Time::RealtimeSinceStartup();
    engine::Log::Info(line.str());
    return result;
}

engine::AudioSource* Main::PlaySoundEffect(std::string_view soundName)
{
    // An empty name never reaches the sound code.
    if (soundName.empty()) return nullptr;
    return SoundSetting::PlaySoundWithReturn(soundName, 1.0f);
}
