#include "game/screen/GameScreenTemplates.h"

#include <string>

#include "engine/node/TemplateRegistry.h"
#include "game/screen/BonusShopDialog.h"
#include "game/screen/EndGameDialog.h"
#include "game/screen/PauseDialog.h"
#include "game/screen/ResultGameDialog.h"
#include "game/screen/WordBonusShopDialog.h"

namespace glyphora {

void RegisterGameScreenTemplates(TemplateRegistry& templates) {
    templates.Register(std::string(EndGameDialog::POPUP_NAME), EndGameDialog::Build);
    templates.Register(std::string(ResultGameDialog::POPUP_NAME), ResultGameDialog::Build);
    templates.Register(std::string(PauseDialog::POPUP_NAME), PauseDialog::Build);
    templates.Register(std::string(BonusShopDialog::POPUP_NAME), BonusShopDialog::Build);
    templates.Register(std::string(WordBonusShopDialog::POPUP_NAME), WordBonusShopDialog::Build);
}

}  // namespace glyphora
