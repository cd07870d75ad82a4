#pragma once

namespace glyphora {

class TemplateRegistry;

/// Registers the daily game's popups under their popup database names: the end popup, the
/// leaderboard and the games-account sign-in.
void RegisterDailyGameTemplates(TemplateRegistry& templates);

}  // namespace glyphora
