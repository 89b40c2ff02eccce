/*
 * Picks a sprite by an index kept in the settings store, shows it on the object's Image and stores
 * the index for the next start. Without a store the index is 0 and nothing is saved; with an empty
 * list the stored index stays as it was.
 */
#include "game/levels/stunts/StuntImageLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"

namespace {
constexpr const char* kIndexKey = "StuntShowIndex";
}

void StuntImageLoader::Reflect(engine::TypeBuilder<StuntImageLoader>& t)
{
    t.Field("list", &StuntImageLoader::list).Field("nowStuntShow", &StuntImageLoader::nowStuntShow);
}

int StuntImageLoader::PictureIndex(int stored, int count)
{
    if (count <= 0) return -1;
    // In C++ the remainder takes the sign of the dividend, hence the second step: stored -3 with
    // count 8 gives -3, then 5.
    return ((stored % count) + count) % count;
}

int StuntImageLoader::NextIndex(int shown)
{
    // A shorter list wraps through PictureIndex instead: with 4 pictures, showing 3 stores 4,
    // which reads back as 0.
    return shown >= 7 ? 0 : shown + 1;
}

void StuntImageLoader::Start()
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    const int stored = store ? store->GetInt(kIndexKey, 0) : 0;
    if (list.empty()) {
        engine::Log::Warning("StuntImageLoader: no pictures to show", GetGameObject());
        return;
    }
    // The stored index comes from outside this level's list: keep it within the list.
    nowStuntShow = PictureIndex(stored, int(list.size()));
    if (auto* image = GetGameObject()->GetComponent<engine::Image>()) image->SetSprite(list[size_t(nowStuntShow)]);
    if (store) store->SetInt(kIndexKey, NextIndex(nowStuntShow));
}
