/*
 * Start schedules PlayBGM by its name, the same string under which Reflect registers the method,
 * rather than calling it directly.
 */
#include "game/core/BGMStayCtrl.h"

#include "engine/core/TypeBuilder.h"
#include "game/core/SoundSetting.h"

void BGMStayCtrl::Reflect(engine::TypeBuilder<BGMStayCtrl>& t)
{
    t.Field("MusicName", &BGMStayCtrl::MusicName).Method("PlayBGM", &BGMStayCtrl::PlayBGM);
}

void BGMStayCtrl::PlayBGM()
{
    SoundSetting::StartPlaylist(MusicName);
}

void BGMStayCtrl::Start()
{
    Invoke("PlayBGM", 0.1f);
}
