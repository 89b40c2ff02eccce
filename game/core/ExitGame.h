#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "game/core/MoreGameDialogType.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The exit dialog on its template's root: exit, close and more games, each counted in the
/// analytics counters under menuAnalyticsName.
class ExitGame : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ExitGame>& t);

    /// Exit button: counts "exit" and quits.
    void Yes();
    /// Close button: counts "close" and destroys the dialog.
    void No();
    /// More-games button: counts "moregames", opens the maker's games and destroys the dialog.
    void ShowMoreGame();
    /// Quits the application (logs "Application.Quit ();").
    static void QuitGame();
    /// Counts menuAnalyticsName + " " + buttonType + " tap times {0}".
    void LogButtonClickEvent(const std::string& buttonType);

    /// Counts menuAnalyticsName + " display times {0}".
    void Start() override;

    std::string menuAnalyticsName = "exit page";
    bool moreGamesPublisherPageFlag = false;
    MoreGameDialogType dialogType = MoreGameDialogType::SplashMoreGameList;
};
