/*
 * Scans a folder for video files, puts their names on a row of buttons and turns a click into a
 * load request. Loading goes through videoPlayer by a reflected method name, while play, pause,
 * stop, loop, speed and mute act directly on scrMedia. Start wires the listeners and runs the
 * first scan, and Update rewrites the two status texts. Buttons and videoFiles are paired by
 * index, so a change to the list has to be followed by FreshButtonText.
 */
#include "game/tools/MedaiPlayerTestDemo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/tools/LogApplicationPath.h"

namespace {

// The %g format keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 1.0 gives
// "1" and 1234567 gives "1.23457e+06".
std::string Number(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

const char* Flag(bool v)
{
    return v ? "True" : "False";
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

engine::Text* LabelOf(engine::Button* button)
{
    return button ? button->GetGameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

void MedaiPlayerTestDemo::Reflect(engine::TypeBuilder<MedaiPlayerTestDemo>& t)
{
    // LoadVideo and ScanVideoFile are overloaded, so the casts pick the versions without
    // arguments; those work on currentVideoName and videoFolder.
    t.Field("folderInputField", &MedaiPlayerTestDemo::folderInputField)
        .Field("videoFormats", &MedaiPlayerTestDemo::videoFormats)
        .Field("videoFolder", &MedaiPlayerTestDemo::videoFolder)
        .Field("videoFiles", &MedaiPlayerTestDemo::videoFiles)
        .Field("infoText", &MedaiPlayerTestDemo::infoText)
        .Field("videoSoundMute", &MedaiPlayerTestDemo::videoSoundMute)
        .Field("buttons", &MedaiPlayerTestDemo::buttons)
        .Field("currentSpeed", &MedaiPlayerTestDemo::currentSpeed)
        .Field("speedList", &MedaiPlayerTestDemo::speedList)
        .Field("videoFileInputField", &MedaiPlayerTestDemo::videoFileInputField)
        .Field("currentVideoName", &MedaiPlayerTestDemo::currentVideoName)
        .Field("videoPlayer", &MedaiPlayerTestDemo::videoPlayer)
        .Field("scrMedia", &MedaiPlayerTestDemo::scrMedia)
        .Field("stateInfoText", &MedaiPlayerTestDemo::stateInfoText)
        .Method("LoadVideo", static_cast<void (MedaiPlayerTestDemo::*)()>(&MedaiPlayerTestDemo::LoadVideo))
        .Method("ScanVideoFile", static_cast<void (MedaiPlayerTestDemo::*)()>(&MedaiPlayerTestDemo::ScanVideoFile))
        .Method("UnLoad", &MedaiPlayerTestDemo::UnLoad)
        .Method("Stop", &MedaiPlayerTestDemo::Stop)
        .Method("Pause", &MedaiPlayerTestDemo::Pause)
        .Method("Play", &MedaiPlayerTestDemo::Play)
        .Method("ToggleInverseLoop", &MedaiPlayerTestDemo::ToggleInverseLoop)
        .Method("SetSpeed", &MedaiPlayerTestDemo::SetSpeed)
        .Method("NormalSpeed", &MedaiPlayerTestDemo::NormalSpeed)
        .Method("NextSpeed", &MedaiPlayerTestDemo::NextSpeed)
        .Method("ChangeToStreamFolder", &MedaiPlayerTestDemo::ChangeToStreamFolder)
        .Method("ChangeToCacheDir", &MedaiPlayerTestDemo::ChangeToCacheDir)
        .Method("ChangeMuteState", &MedaiPlayerTestDemo::ChangeMuteState)
        .Method("FoldEndEditor", &MedaiPlayerTestDemo::FoldEndEditor)
        .Method("FileEndEditor", &MedaiPlayerTestDemo::FileEndEditor);
}

bool MedaiPlayerTestDemo::GetMute(const engine::VideoPlayer* player)
{
    return player && player->GetDirectAudioMute(0);
}

void MedaiPlayerTestDemo::SetMute(engine::VideoPlayer* player, bool mute)
{
    if (player) player->SetDirectAudioMute(0, mute);
}

void MedaiPlayerTestDemo::Start()
{
    // This has to come before the scan: it labels the buttons with their indexes, and the scan
    // then overwrites those labels with file names or "Null".
    AddButtonsLister();
    // The scan also replaces the videoFolder value set in the editor with the cache folder, so the
    // folder field below shows the cache folder.
    ScanVideoFile(LogApplicationPath::CachesDir());
    // The callback holds a Ref and tests it when it fires, instead of relying on a raw this
    // pointer that could outlive the component.
    engine::Ref<MedaiPlayerTestDemo> self(this);
    if (engine::VideoPlayer* player = scrMedia.Get())
        player->loopPointReached.Add([self](engine::VideoPlayer* p) {
            if (self) self->OnEnd(p);
        });
    if (engine::InputField* f = folderInputField.Get()) {
        f->SetTextWithoutNotify(videoFolder);
        f->onEndEdit.AddListener(this, &MedaiPlayerTestDemo::FoldEndEditor);
    }
    if (engine::InputField* f = videoFileInputField.Get()) {
        f->SetTextWithoutNotify(currentVideoName);
        f->onEndEdit.AddListener(this, &MedaiPlayerTestDemo::FileEndEditor);
    }
    if (engine::Toggle* mute = videoSoundMute.Get()) {
        // The toggle takes its first state from the player, before the listener is added, so
        // setting it up does not run ChangeMuteState. Without a player it keeps the state it has.
        if (scrMedia) mute->SetIsOnWithoutNotify(GetMute(scrMedia.Get()));
        mute->onValueChanged.AddListener(this, &MedaiPlayerTestDemo::ChangeMuteState);
    }
}

void MedaiPlayerTestDemo::Update()
{
    FreshStateInfo();
    FreshAudioSourceState();
}

void MedaiPlayerTestDemo::ChangeMuteState(bool flag)
{
    engine::Log::Error(std::string("ChangeMuteState") + Flag(flag) + " -> " +
                       Number(engine::Time::RealtimeSinceStartupAsDouble()));
    SetMute(scrMedia.Get(), flag);
    FreshAudioSourceState();
}

void MedaiPlayerTestDemo::FreshAudioSourceState()
{
    if (engine::Text* t = infoText.Get()) t->text = std::string(" -> mute :") + Flag(GetMute(scrMedia.Get()));
}

void MedaiPlayerTestDemo::ScanVideoFile(const std::string& folder)
{
    // The folder is stored first because the overload without arguments reads it. The input field
    // is written after the scan, so it shows the trimmed path.
    videoFolder = folder;
    ScanVideoFile();
    if (engine::InputField* f = folderInputField.Get()) f->SetTextWithoutNotify(videoFolder);
}

void MedaiPlayerTestDemo::ScanVideoFile()
{
    // One trailing slash is dropped because OnPlayVideoButtonClick adds its own: "/a/b/" becomes
    // "/a/b", and a click then gives "/a/b/x.mp4".
    if (!videoFolder.empty() && videoFolder.back() == '/') videoFolder.pop_back();
    // Clearing before the directory test means that a missing folder leaves an empty list and the
    // buttons read "Null", not the names of the previous folder.
    videoFiles.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(videoFolder, ec)) {
        std::vector<std::string> formats;
        for (const std::string& f : videoFormats) formats.push_back(Lower(f));
        for (const auto& entry : std::filesystem::directory_iterator(videoFolder, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            const std::string name = entry.path().filename().string();
            // The extension is the part after the last dot, compared in lower case, so "Clip.MP4"
            // matches the format "mp4". Entries in videoFormats therefore carry no dot, and names
            // without a dot are skipped.
            const size_t dot = name.rfind('.');
            if (dot == std::string::npos) continue;
            if (std::find(formats.begin(), formats.end(), Lower(name.substr(dot + 1))) != formats.end())
                videoFiles.push_back(name);
        }
        // The file system lists in no fixed order; a sorted list keeps the buttons stable.
        std::sort(videoFiles.begin(), videoFiles.end());
    }
    engine::Log::Error("ScanVideoFile: " + std::to_string(videoFiles.size()) + " in Folder" + videoFolder + "->" +
                       Number(engine::Time::GetTimeAsDouble()));
    FreshButtonText();
}

void MedaiPlayerTestDemo::FreshButtonText()
{
    // With three files and five buttons, the last two buttons read "Null". Files beyond the number
    // of buttons stay in the list but cannot be clicked.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (engine::Text* label = LabelOf(buttons[i].Get()))
            label->text = i < videoFiles.size() ? videoFiles[i] : "Null";
}

void MedaiPlayerTestDemo::AddButtonsLister()
{
    engine::Ref<MedaiPlayerTestDemo> self(this);
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::Button* button = buttons[i].Get();
        if (!button) continue;
        // The listener captures the button, not its index; the index is looked up at the time of
        // the click.
        engine::Ref<engine::Button> ref(button);
        button->onClick.AddListener([self, ref] {
            if (self && ref) self->OnPlayVideoButtonClick(ref.Get());
        });
        if (engine::Text* label = LabelOf(button)) label->text = std::to_string(i);
    }
}

void MedaiPlayerTestDemo::OnPlayVideoButtonClick(engine::Button* evt)
{
    // The position of the clicked button selects the file. A button past the end of videoFiles,
    // one that reads "Null", does nothing.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].Get() == evt && evt) {
            // The path joins the current videoFolder with a name from the last scan, so a folder
            // typed into the field needs a scan before its files can be chosen.
            if (i < videoFiles.size()) LoadVideo(videoFolder + "/" + videoFiles[i]);
            return;
        }
}

void MedaiPlayerTestDemo::LoadVideo(const std::string& videoName)
{
    // The name is stored first because LoadVideo without arguments reads it; the input field is
    // kept in step.
    currentVideoName = videoName;
    if (engine::InputField* f = videoFileInputField.Get()) f->SetTextWithoutNotify(currentVideoName);
    LoadVideo();
}

void MedaiPlayerTestDemo::LoadVideo()
{
    engine::Log::Info("LoadVideo:" + currentVideoName + " -> " + Number(engine::Time::GetTimeAsDouble()));
    engine::Component* player = videoPlayer.Get();
    const engine::Value path(currentVideoName);
    // The player is called by method name, so this code needs no knowledge of its type. An unset
    // player short-circuits the call, and any status other than Called ends in the same error
    // message.
    if (!player || engine::TypeRegistry::Call(player, "SetVideoFilePath", &path) != engine::CallStatus::Called)
        engine::Log::Error("LoadVideo: no promotion video player takes " + currentVideoName, GetGameObject());
}

// Unloading only stops scrMedia; currentVideoName stays, so LoadVideo can request the same file
// again.
void MedaiPlayerTestDemo::UnLoad()
{
    Stop();
}

void MedaiPlayerTestDemo::Stop()
{
    if (engine::VideoPlayer* p = scrMedia.Get()) p->Stop();
}

void MedaiPlayerTestDemo::Pause()
{
    if (engine::VideoPlayer* p = scrMedia.Get()) p->Pause();
}

void MedaiPlayerTestDemo::Play()
{
    engine::VideoPlayer* p = scrMedia.Get();
    if (!p) return;
    // Play after Pause is not a plain resume: a paused player goes through Stop first.
    if (p->IsPaused() && !p->IsPlaying()) p->Stop();
    p->Play();
}

void MedaiPlayerTestDemo::ToggleInverseLoop()
{
    if (engine::VideoPlayer* p = scrMedia.Get()) p->SetLooping(!p->IsLooping());
}

void MedaiPlayerTestDemo::SetSpeed(float speed)
{
    // The speed is stored even without a player, so NextSpeed and the state text go on from the
    // value last chosen.
    currentSpeed = speed;
    if (engine::VideoPlayer* p = scrMedia.Get()) p->SetPlaybackSpeed(speed);
}

void MedaiPlayerTestDemo::NextSpeed()
{
    // An empty list would make the modulo below divide by zero.
    if (speedList.empty()) return;
    const int count = int(speedList.size());
    const auto it = std::find(speedList.begin(), speedList.end(), currentSpeed);
    // An unlisted speed gives -1, which leads to the first entry. With the default list of 0.5, 1,
    // 2 and 4, speed 1 has index 1 and (1 + 4 + 1) % 4 = 2 selects 2; speed 4 has index 3 and 8 %
    // 4 = 0 wraps to 0.5.
    const int i = it == speedList.end() ? -1 : int(it - speedList.begin());
    SetSpeed(speedList[size_t((i + count + 1) % count)]);
}

void MedaiPlayerTestDemo::ChangeToStreamFolder()
{
    ScanVideoFile(engine::Application::StreamingAssetsPath());
}

void MedaiPlayerTestDemo::ChangeToCacheDir()
{
    ScanVideoFile(LogApplicationPath::CachesDir());
}

// Needs both the text and the player; if either is unset, the text keeps its last content.
void MedaiPlayerTestDemo::FreshStateInfo()
{
    engine::Text* t = stateInfoText.Get();
    if (!t) return;
    engine::VideoPlayer* p = scrMedia.Get();
    if (!p) return;
    std::string s = std::string(" ->loop ") + Flag(p->IsLooping());
    s += " ->Szie :(" + std::to_string(p->GetWidth()) + " , " + std::to_string(p->GetHeight()) + ")";
    const auto texture = p->GetTexture();
    s += " -> texture size " +
         (texture ? std::to_string(texture->GetWidth()) + "." + std::to_string(texture->GetHeight()) : " null");
    // This is the speed requested through SetSpeed, not one read back from the player.
    s += " ->Speed :" + Number(currentSpeed);
    // Both numbers are frames, not seconds: the current frame and the frame count.
    s += " ->Duration :(" + std::to_string(p->GetFrame()) + " / " + std::to_string(p->GetFrameCount()) + ")";
    s += std::string(" \n->State :-> isPlaying ") + Flag(p->IsPlaying()) + "-> isPaused " + Flag(p->IsPaused()) +
         "-> isPrepared " + Flag(p->IsPrepared());
    t->text = s;
}
