#pragma once

#include <string_view>

#include "app/loading/LoadingCustomizer.h"

namespace glyphora {

class TemplateRegistry;

/// The loading screen's template: the game's title as letter tiles that hop in turn
/// (SplashSequenceAnimation), the turning letter circle (WordCircle) with the percentage inside, and
/// a progress bar; it carries the game's LoadingCustomizer. With a view registry installed
/// (DialogHost) the screen is a view of that name, hidden until the loading scene shows it. The backends
/// must outlive the registry.
void RegisterLoadingScreenTemplate(TemplateRegistry& templates, std::string_view name,
                                   LoadingCustomizerBackends backends);

}  // namespace glyphora
