/*
 * Hooks the button on its object at Start so that a click opens url through the platform services,
 * with store web links first turned into their market form.
 */
#include "game/promotion/OpenApp.h"

#include "engine/core/GameObject.h"
#include "engine/platform/ExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "game/promotion/PromotPlatForm.h"

std::string OpenApp::MarketForm(const std::string& link)
{
    // rfind from position 0 matches only at the start of the string, so "market" further inside a
    // link does not count.
    if (link.rfind("market", 0) == 0) return link;
    const std::string prefix = "https://" + PromotSystem::PromotPlatForm::androidStoreWebHost + "/store/apps/";
    if (link.rfind(prefix, 0) == 0) return "market://" + link.substr(prefix.size());
    return link;
}

void OpenApp::OpenApplication()
{
    const std::string target = MarketForm(url);
    if (target.empty()) return;
    if (engine::PlatformServices* services = engine::PlatformServices::Current()) services->GetApps().OpenUrl(target);
}

void OpenApp::Start()
{
    if (engine::Button* button = GetGameObject()->GetComponent<engine::Button>())
        button->OnClick().AddListener(this, &OpenApp::OpenApplication);
}

void OpenApp::Reflect(engine::TypeBuilder<OpenApp>& t)
{
    t.Field("url", &OpenApp::url).Method("OpenApplication", &OpenApp::OpenApplication);
}
