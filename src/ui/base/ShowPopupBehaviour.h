#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"
#include "engine/render/SpriteId.h"

namespace glyphora {

/// One popup a scene can show by index: its registered name and texts (picture and colour for designs
/// that use them).
struct PopupData {
    SpriteId PopupSprite;
    Color BackgroundColor;
    std::string Name;
    std::string Title;
    std::string Message;
};

/// The scene set-up's way to show popups from buttons: texts go into the popup's "Panel/Title" and
/// "Panel/Message" labels (see PopupLayout), and showings wait in the framework's queue until the
/// popups before them have closed. Unknown names and indexes do nothing. Needs an installed
/// DialogHost. Main thread only.
class ShowPopupBehaviour final : public Behaviour {
public:
    std::vector<PopupData> popups;

    void ShowPopup(int index);
    void ShowPopup(std::string_view popupName, const std::string& title, const std::string& message);
    void ShowQueuedPopup(std::string_view popupName);
    void HidePopup(std::string_view popupName);
    /// Hides the popup this helper showed last.
    void HidePopup();

private:
    std::string lastShown;
};

}  // namespace glyphora
