#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glyphora {

/// The game's command line.
struct GameOptions {
    /// The same scenes without a window or sound.
    bool headless = false;
    /// This run's language, kept as the player's choice.
    std::optional<std::string> language;
    /// One folder for all of the player's files instead of the XDG folders.
    std::optional<std::filesystem::path> dataDir;
    /// A PNG of the first frame after `screenshotScreen` has finished showing, then quit.
    std::optional<std::filesystem::path> screenshot;
    /// The registered name of the screen or popup the screenshot waits for.
    std::string screenshotScreen = "Main";
    /// Seconds of game time the screenshot waits after its screen has finished showing.
    float screenshotDelay = 0.0f;
    /// Replaces the settings' splash delay (seconds, not negative).
    std::optional<float> splashDelay;
    /// The deep link this run was started with (`--link URL`, or the address the desktop hands over).
    std::optional<std::string> link;
    /// Steps played through the pointer to stage screenshots (see ScreenshotScript), then quit.
    std::optional<std::filesystem::path> screenshotScript;
    /// Plays this many pack levels through the pointer, then quits.
    std::optional<int> autoplay;
    /// Remote configuration from this file:// or http(s):// address instead of the settings' source
    /// (a developer's way to stage ads, banners and timings).
    std::optional<std::string> remoteConfig;
    /// Plays the ad demo board instead of the game: a scripted hand, the title, the call to action.
    bool adDemo = false;
    /// Prints a line and quits once the first frame of the main screen is drawn (cold-start timing).
    bool quitOnMainScreen = false;
    /// With autoplay: varies the play (wrong traces, extra words, hints, videos, restarts) from this seed.
    std::optional<int32_t> autoplaySeed;
    /// With autoplay: each coin-moving move is appended to this file before it is made (AutoplayJournal).
    std::optional<std::filesystem::path> autoplayJournal;
    /// A JSON file whose fields replace those of the settings asset for this run.
    std::optional<std::filesystem::path> settingsOverlay;
    bool help = false;
};

/// Reads the arguments after the program name. Throws std::invalid_argument with a message for the
/// player on an unknown option, a missing value, an unknown language or a bad number.
GameOptions ParseGameOptions(const std::vector<std::string>& arguments);

/// The usage text of --help.
std::string GameUsage();

}  // namespace glyphora
