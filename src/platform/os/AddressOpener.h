#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// Why an address may not leave the game, or Openable.
enum class AddressVerdict {
    Openable,
    Empty,
    TooLong,
    /// A control character, a space, a byte outside ASCII or a character no URI holds unescaped
    /// (" < > \ ^ ` { | }): links travel percent-encoded.
    ForbiddenCharacter,
    /// Anything but http://, https:// (with something after the "//") or mailto: with something after it.
    ForbiddenScheme,
};

/// The one way out of the game to another application: the desktop opens an address in the matching
/// program (browser, mail client). Only http, https and mailto addresses are ever handed over, and only
/// whole printable ASCII of at most MAX_ADDRESS_LENGTH bytes, so a link from remote configuration can
/// neither start a local file or program nor smuggle a second argument. Main thread only.
class AddressOpener {
public:
    static constexpr std::size_t MAX_ADDRESS_LENGTH = 4096;

    virtual ~AddressOpener() = default;

    /// Hands `address` to the desktop when CheckAddress allows it; a refused address is logged with the
    /// reason only (links are configuration and never reach a log). Returns whether it was handed over:
    /// whether the opening program started, not whether a browser showed the page. Never blocks on the
    /// program.
    virtual bool Open(std::string_view address) = 0;

    /// The verdict of the rule above. Schemes match in either letter case.
    static AddressVerdict CheckAddress(std::string_view address);
};

/// Opens addresses with the desktop's "xdg-open", found on PATH and started directly (an argument
/// vector, no shell), with standard input from /dev/null, no inherited descriptors beyond the standard
/// three and its own process group. Each started program is waited for by a detached thread, so it never
/// lingers as a zombie and the game never waits for it.
class DesktopAddressOpener final : public AddressOpener {
public:
    static constexpr const char* PROGRAM = "xdg-open";

    bool Open(std::string_view address) override;
};

/// Hands nothing to the desktop: keeps every address that passed CheckAddress, in order (tests, and
/// `--headless` runs). Refused addresses are kept apart.
class RecordingAddressOpener final : public AddressOpener {
public:
    bool Open(std::string_view address) override;

    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

}  // namespace glyphora
