/*
 * Ties three popup names to the static Build functions that fill their nodes, so the popups can be
 * created by name; it has to run before one of them is shown.
 */
#include "game/daily/DailyGameTemplates.h"

#include <string>

#include "engine/node/TemplateRegistry.h"
#include "game/daily/CompleteDailyGameDialog.h"
#include "game/daily/GamesSignInDialog.h"
#include "game/daily/LeaderboardDialog.h"

namespace glyphora {

void RegisterDailyGameTemplates(TemplateRegistry& templates) {
    templates.Register(std::string(CompleteDailyGameDialog::POPUP_NAME), CompleteDailyGameDialog::Build);
    templates.Register(std::string(LeaderboardDialog::POPUP_NAME), LeaderboardDialog::Build);
    templates.Register(std::string(GamesSignInDialog::POPUP_NAME), GamesSignInDialog::Build);
}

}  // namespace glyphora
