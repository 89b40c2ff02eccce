/*
 * Runs the exit dialog: Start counts one display, and each button handler counts its tap before it
 * acts. The counter names are all built from menuAnalyticsName and pass through one local helper
 * to the analytics event. Closing and more games end by destroying the dialog's own object, while
 * exit quits the application.
 */
#include "game/core/ExitGame.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/MoreGameButton.h"
#include "game/services/analytics/AnalyticsEvent.h"

namespace {

void Count(const std::string& counterName)
{
    AnalyticsEvent::LogEventCount(counterName);
}

}  // namespace

void ExitGame::Reflect(engine::TypeBuilder<ExitGame>& t)
{
    t.Field("menuAnalyticsName", &ExitGame::menuAnalyticsName)
        .Field("moreGamesPublisherPageFlag", &ExitGame::moreGamesPublisherPageFlag)
        .Field("dialogType", &ExitGame::dialogType)
        .Method("Yes", &ExitGame::Yes)
        .Method("No", &ExitGame::No)
        .Method("ShowMoreGame", &ExitGame::ShowMoreGame);
}

void ExitGame::Start()
{
    Count(menuAnalyticsName + " display times {0}");
}

void ExitGame::LogButtonClickEvent(const std::string& buttonType)
{
    // With the default menuAnalyticsName, buttonType "close" gives "exit page close tap times
    // {0}"; the placeholder is passed on unfilled.
    Count(menuAnalyticsName + " " + buttonType + " tap times {0}");
}

void ExitGame::Yes()
{
    LogButtonClickEvent("exit");
    QuitGame();
}

void ExitGame::No()
{
    LogButtonClickEvent("close");
    engine::Destroy(GetGameObject());
}

void ExitGame::ShowMoreGame()
{
    LogButtonClickEvent("moregames");
    MoreGameButton::OpenMoreGames(moreGamesPublisherPageFlag, dialogType, "");
    engine::Destroy(GetGameObject());
}

void ExitGame::QuitGame()
{
    engine::Application::Quit();
    engine::Log::Info("Application.Quit ();");
}
