#pragma once

#include <string>
#include <string_view>

namespace glyphora {

/// The system clipboard's text. The desktop build fills it from SDL's clipboard in the engine's SDL
/// backend (it already owns the display connection and serves X11 and Wayland alike); the platform layer
/// has no SDL, so it only defines the role and keeps an in-memory one for tests and `--headless`.
/// Main thread only.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    /// Replaces the clipboard's text with `utf8`; false when the system refused it.
    virtual bool SetText(std::string_view utf8) = 0;
    /// The clipboard's text; empty when it holds none.
    virtual std::string GetText() const = 0;
};

/// A clipboard of this process only.
class MemoryClipboard final : public Clipboard {
public:
    bool SetText(std::string_view utf8) override {
        text = utf8;
        return true;
    }
    std::string GetText() const override { return text; }

private:
    std::string text;
};

}  // namespace glyphora
