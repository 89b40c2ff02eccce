/*
 * Shows the mute state of SoundSetting on two buttons and changes it on a click. The fields here
 * mean "on" where SoundSetting stores "muted", so Start negates what it reads, and each click
 * flips a field, passes on the mute state and redraws.
 */
#include "game/core/EasySetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/core/SoundSetting.h"

void EasySetting::Reflect(engine::TypeBuilder<EasySetting>& t)
{
    t.Field("isHide", &EasySetting::isHide)
        .Field("music", &EasySetting::music)
        .Field("musicOff", &EasySetting::musicOff)
        .Field("musicOn", &EasySetting::musicOn)
        .Field("sound", &EasySetting::sound)
        .Field("soundOff", &EasySetting::soundOff)
        .Field("soundOn", &EasySetting::soundOn)
        .Method("OnSound", &EasySetting::OnSound)
        .Method("OnMusic", &EasySetting::OnMusic);
}

void EasySetting::Start()
{
    sound = !SoundSetting::MixerMuted();
    music = !SoundSetting::MusicMuted();
    Refresh();
}

void EasySetting::OnSound()
{
    bool old = sound;
    sound = !sound;
    // The old "on" value is the new "muted" value: if sound was on, old is true and the mixer is
    // muted.
    SoundSetting::SetMixerMuted(old);
    Refresh();
}

void EasySetting::OnMusic()
{
    bool old = music;
    music = !music;
    SoundSetting::SetMusicMuted(old);
    Refresh();
}

void EasySetting::Refresh()
{
    Show(sound, soundOff.Get(), soundOn.Get());
    Show(music, musicOff.Get(), musicOn.Get());
}

void EasySetting::Show(bool on, engine::Image* off, engine::GameObject* onObject) const
{
    if (!isHide) {
        if (off) off->SetEnabled(!on);
        return;
    }
    // The off object must be the opposite of `on`, so equal values call for a change: with on true
    // and the object active, it is deactivated. Objects already in the right state are left alone.
    if (off && off->GetGameObject()->ActiveSelf() == on) off->GetGameObject()->SetActive(!on);
    if (onObject && onObject->ActiveSelf() != on) onObject->SetActive(on);
}
