#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// The fuel gauge of free ride, with its low-fuel warning (sound, flag, vibration).
class OiShowlPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> pesentText;
    engine::Ref<engine::Image> pesentImage;
    engine::Ref<engine::Text> remainText;
    engine::Ref<engine::GameObject> warningFlag;
    std::string warningSoundName;
    engine::Ref<engine::AudioSource> warningEffect;
    float oilWarningLimitMin = 5.0f;
    float vibrateIntervalTimeLimit = 2.0f;
    float lastVibrateTime = -1.0f;
    bool isFree = false;

    /// Warns only where refilling is impossible, at oilWarningLimitMin units or less.
    bool CheckWarningFlag();
    void ToggleWarning(bool flag);
    void FreshData();
    /// Opens a refuel panel from the template "OilAddCanvas".
    void OnBuyOil();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<OiShowlPanel>& t);
};
