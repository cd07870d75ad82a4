#pragma once

#include "ui/base/BaseDialog.h"

namespace glyphora {

class ApplicationEvents;
class Node;

/// A plain main screen until the pack list arrives: the title, the coins, and the first packs of the
/// catalogue with their progress. The back key quits the game.
class MainScreenPlaceholder final : public BaseDialog {
public:
    explicit MainScreenPlaceholder(ApplicationEvents& application) : application(application) {}

    /// Builds the screen's widgets on `root` from the catalogue as it is now.
    static void Build(Node& root);

protected:
    void OnBackPressed() override;

private:
    ApplicationEvents& application;
};

}  // namespace glyphora
