#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphora {

class Clipboard;

/// The system's way of sharing a text with another application. Main thread only.
class ShareChooser {
public:
    virtual ~ShareChooser() = default;

    /// Offers `message` for sharing; `title` heads the chooser where the system shows one. Returns
    /// whether the text was handed over.
    virtual bool Share(std::string_view title, std::string_view message) = 0;
};

/// Linux desktops have no system share sheet, so sharing copies the message to the clipboard for the
/// player to paste wherever they like; the title has nowhere to go and is dropped. Shows nothing itself:
/// the screen that shares tells the player the text was copied.
class ClipboardShareChooser final : public ShareChooser {
public:
    /// `clipboard` must outlive the chooser.
    explicit ClipboardShareChooser(Clipboard& clipboard) : clipboard(clipboard) {}

    bool Share(std::string_view title, std::string_view message) override;

private:
    Clipboard& clipboard;
};

/// Keeps every (title, message) offered, in order; shares nothing (tests).
class RecordingShareChooser final : public ShareChooser {
public:
    bool Share(std::string_view title, std::string_view message) override {
        shared.emplace_back(std::string(title), std::string(message));
        return true;
    }

    std::vector<std::pair<std::string, std::string>> shared;
};

}  // namespace glyphora
