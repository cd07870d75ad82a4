/*
 * Builds one push message from the command line, delivers it to the PushInbox in the player's data
 * folder and reports the inbox file as JSON. The text goes into the message's data under "body" in
 * either case; --notification adds a notification part with a fixed title and the same text.
 */
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/cli/CliCommand.h"
#include "platform/online/PushInbox.h"
#include "platform/paths/PlayerPaths.h"

namespace glyphora::cli {

// Puts one message in the player's push inbox; a running game takes it within a moment, a game started
// later takes it at its start.
int RunPushCommand(CliArguments& arguments, std::ostream& out) {
    const std::optional<std::string> dataDir = arguments.TakeOption("--data-dir");
    const std::optional<std::string> body = arguments.TakeOption("--body");
    const bool notification = arguments.TakeFlag("--notification");
    if (!arguments.Positionals().empty()) {
        throw CliError("push takes no positional arguments");
    }
    if (!body) {
        throw CliError("--body TEXT is required");
    }
    const PlayerPaths paths(dataDir ? std::optional<std::filesystem::path>(*dataDir) : std::nullopt);

    PushMessage message;
    message.data["body"] = *body;
    if (notification) {
        message.notification = PushNotification{"Glyphora", *body};
    }
    PushInbox inbox(paths.DataDir());
    std::string error;
    // A failed delivery throws with the inbox's own error text, so the report below, with its
    // fixed "delivered": true, is reached after a success alone.
    if (!inbox.Deliver(message, error)) {
        throw std::runtime_error("the message was not delivered: " + error);
    }
    const nlohmann::ordered_json result = {
        {"delivered", true},
        {"notification", notification},
        {"inbox", (paths.DataDir() / PushInbox::FILE_NAME).string()},
    };
    out << result.dump(2) << "\n";
    return 0;
}

}  // namespace glyphora::cli
