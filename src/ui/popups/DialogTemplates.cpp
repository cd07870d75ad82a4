/*
 * Ties the popup names to the functions that build them, so that a popup can be made by name.
 */
#include "ui/popups/DialogTemplates.h"

#include <string>

#include "engine/node/TemplateRegistry.h"
#include "ui/popups/ConfirmDialog.h"
#include "ui/popups/GDPRDialog.h"
#include "ui/popups/LanguageSettingsDialog.h"
#include "ui/popups/MessageDialog.h"
#include "ui/popups/RateDialog.h"
#include "ui/popups/SettingsDialog.h"
#include "ui/rewards/ShopDialog.h"

namespace glyphora {

void RegisterDialogTemplates(TemplateRegistry& templates) {
    // Build is handed over as a function and not called here. POPUP_NAME is a string_view, which
    // does not turn into a std::string by itself, hence the explicit conversion.
    templates.Register(std::string(ConfirmDialog::POPUP_NAME), ConfirmDialog::Build);
    templates.Register(std::string(MessageDialog::POPUP_NAME), MessageDialog::Build);
    templates.Register(std::string(GDPRDialog::POPUP_NAME), GDPRDialog::Build);
    templates.Register(std::string(SettingsDialog::POPUP_NAME), SettingsDialog::Build);
    templates.Register(std::string(LanguageSettingsDialog::POPUP_NAME), LanguageSettingsDialog::Build);
    templates.Register(std::string(RateDialog::POPUP_NAME), RateDialog::Build);
    templates.Register(std::string(ShopDialog::POPUP_NAME), ShopDialog::Build);
}

}  // namespace glyphora
