#pragma once

namespace glyphora {

class TemplateRegistry;

/// Registers the templates of the game screen's popups under the popup database's names
/// ("EndGamePopup", "WinPopup", "PauseDialog", "LetterBonusShopPopup", "WordBonusShopPopup"). Texts are
/// translated when an instance is built.
void RegisterGameScreenTemplates(TemplateRegistry& templates);

}  // namespace glyphora
