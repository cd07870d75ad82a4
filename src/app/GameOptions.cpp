/*
 * Turns the program's arguments into a GameOptions value and supplies the help text.
 * ParseGameOptions walks the list once from left to right, and an option that needs a value
 * consumes the argument after it. Numbers go through three small parsers that reject trailing
 * characters and out-of-range values. Bad input found on the way ends in std::invalid_argument, so
 * a caller gets either a complete set of options or none. An option given twice keeps its last
 * value.
 */
#include "app/GameOptions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/localization/LanguageCodes.h"
#include "platform/online/LinkChannel.h"

namespace glyphora {
namespace {

float ParseSeconds(const std::string& option, const std::string& text) {
    std::size_t used = 0;
    float value = 0.0f;
    try {
        // stof stops at the first character it can't use and reports how many it read: "2.5s"
        // gives 2.5 with used at 3 against a length of 4, which the check below refuses.
        value = std::stof(text, &used);
    } catch (const std::exception&) {
        // Text that is no number and a number too large for a float both land here; zero
        // characters used makes non-empty text fail the length check, so they share its message.
        used = 0;
    }
    // stof also reads "inf" and "nan" as numbers. The finite test is needed because a NaN is not
    // below zero and would pass the last comparison.
    if (used != text.size() || !std::isfinite(value) || value < 0.0f) {
        throw std::invalid_argument(option + " needs a number of seconds, 0 or more");
    }
    return value;
}

int ParseLevelCount(const std::string& text) {
    std::size_t used = 0;
    // Starting below zero is what refuses empty text: stoi throws, used and the length are both 0,
    // and only the sign test is left to fail.
    int value = -1;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0) {
        throw std::invalid_argument("--autoplay needs a number of levels, 0 or more");
    }
    return value;
}

int32_t ParseSeed(const std::string& text) {
    std::size_t used = 0;
    // Wider than the result, so that 2147483648 is still read and then refused by the range test
    // instead of being cut down to 32 bits.
    long long value = -1;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0 || value > INT32_MAX) {
        throw std::invalid_argument("--autoplay-seed needs a whole number from 0 to 2147483647");
    }
    return static_cast<int32_t>(value);
}

}  // namespace

GameOptions ParseGameOptions(const std::vector<std::string>& arguments) {
    GameOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Moves the shared index onto the value, so the loop's own step then goes on to the next
        // option. The reference `option` was bound earlier and still names the option, which keeps
        // error messages right after the move. The next argument is taken as it stands, even one
        // that begins with dashes.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(option + " needs a value");
            }
            return arguments[++i];
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so an unknown option later in the list still throws.
            options.help = true;
        } else if (option == "--lang") {
            const std::string& code = value();
            const auto& codes = AVAILABLE_LANGUAGE_CODES;
            // The match is exact, including case: "pt-BR" is accepted and "pt-br" is not.
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
                throw std::invalid_argument("--lang must be one of ru, en, de, id, pt-BR");
            }
            options.language = code;
        } else if (option == "--data-dir") {
            options.dataDir = std::filesystem::path(value());
        } else if (option == "--screenshot") {
            options.screenshot = std::filesystem::path(value());
        } else if (option == "--screenshot-screen") {
            options.screenshotScreen = value();
        } else if (option == "--screenshot-script") {
            options.screenshotScript = std::filesystem::path(value());
        } else if (option == "--splash-delay") {
            // A delay of 0 still fills the optional, which keeps it distinct from no option given.
            options.splashDelay = ParseSeconds(option, value());
        } else if (option == "--screenshot-delay") {
            options.screenshotDelay = ParseSeconds(option, value());
        } else if (option == "--remote-config") {
            const std::string& source = value();
            // Only the beginning of the address is checked here, in lower case.
            if (!source.starts_with("file://") && !source.starts_with("http://") &&
                !source.starts_with("https://")) {
                throw std::invalid_argument("--remote-config needs a file://, http:// or https:// address");
            }
            options.remoteConfig = source;
        } else if (option == "--ad-demo") {
            options.adDemo = true;
        } else if (option == "--autoplay") {
            options.autoplay = ParseLevelCount(value());
        } else if (option == "--quit-on-main-screen") {
            options.quitOnMainScreen = true;
        } else if (option == "--autoplay-seed") {
            options.autoplaySeed = ParseSeed(value());
        } else if (option == "--autoplay-journal") {
            options.autoplayJournal = std::filesystem::path(value());
        } else if (option == "--settings") {
            options.settingsOverlay = std::filesystem::path(value());
        } else if (option == "--link" || option.starts_with(LinkChannel::SCHEME)) {
            // The desktop entry starts "glyphora %u": a bare glyphora:// address is the link too.
            const std::string& link = option == "--link" ? value() : option;
            if (!LinkChannel::IsAcceptedLink(link)) {
                throw std::invalid_argument("--link needs a glyphora:// link of printable characters");
            }
            options.link = link;
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    // Checked after the loop so that the order of the two options doesn't matter. The test is for
    // presence, not value: "--autoplay 0" conflicts too.
    if (options.adDemo && options.autoplay) {
        throw std::invalid_argument("--ad-demo plays by itself and takes no --autoplay");
    }
    return options;
}

// The language codes and the defaults are written out by hand here, so a change to them elsewhere
// has to be repeated in this text.
std::string GameUsage() {
    return "Usage: glyphora [options]\n"
           "  --headless              run the same scenes without a window or sound\n"
           "  --lang L                play in L (ru, en, de, id, pt-BR) and keep it as the choice\n"
           "  --data-dir DIR          keep all of the player's files in DIR\n"
           "  --screenshot FILE       save a PNG of the main screen once it has shown, then quit\n"
           "  --screenshot-screen N   wait for the screen or popup named N instead of \"Main\"\n"
           "  --screenshot-delay S    take the screenshot S seconds after that screen has shown\n"
           "  --screenshot-script F   play the steps in file F (screens, presses, traces, shots), then quit\n"
           "  --splash-delay S        the least seconds the loading screen stays (default 3)\n"
           "  --autoplay N            play N pack levels through the pointer, print a JSON line for each\n"
           "                          and a summary, then quit (exit code 0 when all were solved)\n"
           "  --remote-config URL     read remote configuration from URL (file:// or http(s)://) instead\n"
           "                          of the settings' source\n"
           "  --ad-demo               play the ad demo board (a scripted hand, the title, the call to "
           "action)\n"
           "  --quit-on-main-screen   print \"main screen drawn\" and quit after its first frame\n"
           "  --autoplay-seed S       vary the autoplay from seed S: wrong traces, extra words, hints,\n"
           "                          videos, restarts; the summary lists the ledger and any fault\n"
           "  --autoplay-journal F    append each coin-moving move of the autoplay to file F before it\n"
           "                          is made (for a checker that kills the game)\n"
           "  --settings FILE         a JSON object whose fields replace the settings asset's for this run\n"
           "  --link URL              open a glyphora:// link (handed to the game already running, if any)\n";
}

}  // namespace glyphora
