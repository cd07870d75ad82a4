/*
 * Pairs each template name with the static function that builds it, for two tile looks and three
 * popups. The builders are only handed over here, not run, so registering creates no nodes. A tile
 * name must match the one PackTilesList asks the world to instantiate.
 */
#include "ui/main/MainScreenTemplates.h"

#include <string>

#include "engine/node/TemplateRegistry.h"
#include "ui/main/CompletePackDialog.h"
#include "ui/main/PackTileTemplates.h"
#include "ui/main/ResetPackProgressConfirmDialog.h"
#include "ui/main/SimpleSecretDialog.h"

namespace glyphora {

void RegisterMainScreenTemplates(TemplateRegistry& templates) {
    templates.Register(std::string(PackTileTemplates::DEFAULT_TILE), PackTileTemplates::BuildDefault);
    templates.Register(std::string(PackTileTemplates::TIMED_TILE), PackTileTemplates::BuildTimed);
    templates.Register(std::string(CompletePackDialog::POPUP_NAME), CompletePackDialog::Build);
    templates.Register(std::string(ResetPackProgressConfirmDialog::POPUP_NAME),
                       ResetPackProgressConfirmDialog::Build);
    templates.Register(std::string(SimpleSecretDialog::POPUP_NAME), SimpleSecretDialog::Build);
}

}  // namespace glyphora
