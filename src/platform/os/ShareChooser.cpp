/*
 * Sharing succeeds exactly when the clipboard accepts the message.
 */
#include "platform/os/ShareChooser.h"

#include "platform/os/Clipboard.h"

namespace glyphora {

bool ClipboardShareChooser::Share(std::string_view /*title*/, std::string_view message) {
    return clipboard.SetText(message);
}

}  // namespace glyphora
