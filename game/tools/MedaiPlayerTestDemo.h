#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Button;
class InputField;
class Text;
class Toggle;
class VideoPlayer;
}  // namespace engine

/// Test harness: lists the video files of a folder on a row of buttons, plays the chosen one through
/// the promotion video player and shows the platform player's state, speed and mute setting.
class MedaiPlayerTestDemo : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> folderInputField;
    std::vector<std::string> videoFormats{"mp4"};
    std::string videoFolder = "/storage/emulated/0/DCIM/Camera/Video";
    std::vector<std::string> videoFiles;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Toggle> videoSoundMute;
    std::vector<engine::Ref<engine::Button>> buttons;
    float currentSpeed = 1.0f;
    std::vector<float> speedList{0.5f, 1.0f, 2.0f, 4.0f};
    engine::Ref<engine::InputField> videoFileInputField;
    std::string currentVideoName = "PromotDemo.mp4";
    /// The promotion video player; reached through its "SetVideoFilePath" method.
    engine::Ref<engine::Component> videoPlayer;
    engine::Ref<engine::VideoPlayer> scrMedia;
    engine::Ref<engine::Text> stateInfoText;

    static void Reflect(engine::TypeBuilder<MedaiPlayerTestDemo>& t);
    void Start() override;
    void Update() override;

    void FoldEndEditor(std::string text) { videoFolder = std::move(text); }
    void FileEndEditor(std::string text) { currentVideoName = std::move(text); }
    void ChangeMuteState(bool flag);
    void FreshAudioSourceState();
    void ScanVideoFile(const std::string& folder);
    void ScanVideoFile();
    void FreshButtonText();
    void AddButtonsLister();
    void OnPlayVideoButtonClick(engine::Button* evt);
    void LoadVideo(const std::string& videoName);
    void LoadVideo();
    void UnLoad();
    void Stop();
    void Pause();
    void Play();
    void ToggleInverseLoop();
    void SetSpeed(float speed);
    void NormalSpeed() { SetSpeed(1.0f); }
    void NextSpeed();
    void ChangeToStreamFolder();
    void ChangeToCacheDir();
    void OnEnd(engine::VideoPlayer*) {}
    void FreshStateInfo();

    /// The mute of the player's first direct audio track (false without a player).
    static bool GetMute(const engine::VideoPlayer* player);
    static void SetMute(engine::VideoPlayer* player, bool mute);
};
