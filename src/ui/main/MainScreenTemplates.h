#pragma once

namespace glyphora {

class TemplateRegistry;

/// Registers the main screen's templates: the two pack tiles ("PackTile", "TimedPackTile") and the
/// popups under the popup database's names ("CompletePackPopup", "ResetPackConfirmPopup",
/// "SimpleSecretPopup"). Texts are translated when an instance is built.
void RegisterMainScreenTemplates(TemplateRegistry& templates);

}  // namespace glyphora
