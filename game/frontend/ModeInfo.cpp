#include "game/frontend/ModeInfo.h"

#include "engine/core/GameObject.h"
#include "engine/storage/GameDataStore.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDERecordIO.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/ModeSelect.h"

engine::Ref<ModeInfo> ModeInfo::sington;

namespace {
constexpr const char* kFirstTimeSet = "FristTime_Set";

float ReadFloat(const char* key)
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    return store ? store->GetFloat(key, 0.0f) : 0.0f;
}

void WriteFloat(const char* key, float value)
{
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) store->SetFloat(key, value);
}

}  // namespace

ModeInfo* ModeInfo::GetSington()
{
    if (ModeInfo* live = sington.Get()) return live;
    engine::GameObject* go = engine::GameObject::Create("ModeInfoSington");
    if (!go) return nullptr;
    engine::DontDestroyOnLoad(go);
    sington = go->AddComponent<ModeInfo>();
    return sington.Get();
}

void ModeInfo::Awake()
{
    if (!sington) sington = this;
    // At creation, not at the first start: a flag written in the frame the state was made (the mode
    // chosen on a fresh install) must not be reset a frame later.
    GameStartSet();
}

bool ModeInfo::IsFreeMode() const
{
    const std::uint64_t revision = engine::SettingsStore::Revision();
    if (!freeModeKept_ || freeModeSettings_ != revision) {
        freeMode_ = ModeSelect::PlayerPrefsIntToBool(IsFreeMode_PrefsKey);
        freeModeKept_ = true;
        // The revision from before the read: a failed read moves it, so the next call reads again.
        freeModeSettings_ = revision;
    }
    return freeMode_;
}
void ModeInfo::Set_IsFreeMode(bool value)
{
    ModeSelect::BoolToPlayerPrefsInt(IsFreeMode_PrefsKey, value);
}
bool ModeInfo::FreeModeIsUnLock() const
{
    return ModeSelect::PlayerPrefsIntToBool(FreeModeIsUnLock_PrefsKey);
}
void ModeInfo::Set_FreeModeIsUnLock(bool value)
{
    ModeSelect::BoolToPlayerPrefsInt(FreeModeIsUnLock_PrefsKey, value);
}
bool ModeInfo::HaveEnteredFreeMode() const
{
    return ModeSelect::PlayerPrefsIntToBool(HaveEnteredFreeMode_PrefsKey);
}
void ModeInfo::Set_HaveEnteredFreeMode(bool value)
{
    ModeSelect::BoolToPlayerPrefsInt(HaveEnteredFreeMode_PrefsKey, value);
}

int ModeInfo::NowStarNumber() const
{
    Main* main = Main::Sington();
    if (!main) return 0;
    // Read every frame by the garage's star counter: the sum holds while neither the stored values
    // nor the game data change. Revisions are taken before reading, so a change made while reading
    // (the game data loading on first use) leaves the sum to be read again.
    const std::uint64_t settings = engine::SettingsStore::Revision();
    const std::uint64_t data = engine::GameDataStore::Revision();
    if (starsKept_ && starsSettings_ == settings && starsData_ == data) return stars_;
    bool keep = true;
    int stars = 0;
    // Only the stars of each record, not whole records.
    for (const std::string& key : main->GetKeysBySchema("LevelData").value_or(std::vector<std::string>{})) {
        if (const engine::Json* values = GDEDataExtensions::FileValues(key)) {
            // As a loaded record reads them: the stored value over the file's, kept to 0..3.
            int n = GDELevelDataData().nowStars();
            GDERecordIO::ReadFile(*values, GDELevelDataData::nowStarsKey, n);
            const int fileValue = n;
            GDERecordIO::ReadSaved(key, GDELevelDataData::nowStarsKey, n);
            if (n != GDERecordIO::InRange(n, 0, 3)) {
                // Read again through the range check, which warns each time: not kept.
                keep = false;
                n = fileValue;
                GDERecordIO::ReadSavedInRange(key, GDELevelDataData::nowStarsKey, n, 0, 3);
            }
            if (n > 0) stars += n;
            continue;
        }
        // A record missing from the file logs and reads its stored values: not kept.
        keep = false;
        std::shared_ptr<GDELevelDataData> record;
        if (GDEDataExtensions::TryGetCustom<GDELevelDataData>(key, record) && record && record->nowStars() > 0)
            stars += record->nowStars();
    }
    starsKept_ = keep;
    starsSettings_ = settings;
    starsData_ = data;
    stars_ = stars;
    return stars;
}

bool ModeInfo::UnlockFreeMode()
{
    Main* main = Main::Sington();
    std::shared_ptr<GDEUserDataData> user = main ? main->GetUserData() : nullptr;
    if (user && user->unlockStarsNumber() > 0) return FreeModeIsUnLock();
    Set_FreeModeIsUnLock(true);
    return true;
}

void ModeInfo::GameStartSet()
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store || store->GetInt(kFirstTimeSet, 0) != 0) return;
    store->SetInt(IsFreeMode_PrefsKey, 0);
    store->SetInt(FreeModeIsUnLock_PrefsKey, 0);
    store->SetInt(HaveEnteredFreeMode_PrefsKey, 0);
    store->SetInt(kFirstTimeSet, 1);
}

void ModeInfo::StoreCarPosition(const std::array<float, 3>& position, const std::array<float, 3>& angle)
{
    WriteFloat("carPosition_X", position[0]);
    WriteFloat("carPosition_Y", position[1]);
    WriteFloat("carPosition_Z", position[2]);
    WriteFloat("carAngle_X", angle[0]);
    WriteFloat("carAngle_Y", angle[1]);
    WriteFloat("carAngle_Z", angle[2]);
}

std::array<float, 3> ModeInfo::oldCarPosition() const
{
    return {ReadFloat("carPosition_X"), ReadFloat("carPosition_Y"), ReadFloat("carPosition_Z")};
}

std::array<float, 3> ModeInfo::oldCarAngle() const
{
    return {ReadFloat("carAngle_X"), ReadFloat("carAngle_Y"), ReadFloat("carAngle_Z")};
}

void ModeInfo::Reflect(engine::TypeBuilder<ModeInfo>&) {}
