#pragma once

namespace glyphora {

class TemplateRegistry;

/// Registers the templates of the dialogs' popups under the names the popup database uses
/// ("ConfirmDialog", "MessagePopup", "GDPRPopup", "SettingsPopup", "LanguageSettingsPopup",
/// "RatePopup", "ShopPopup"). Texts are translated when an instance is built.
void RegisterDialogTemplates(TemplateRegistry& templates);

}  // namespace glyphora
