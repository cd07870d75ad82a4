/*
 * Finds the subcommand named by the first argument in a table and runs it with the remaining ones.
 * Results go to standard output and errors to standard error. The exit code separates the
 * outcomes: the command's own code when it returns, 2 for a mistake in the command line, 1 for any
 * other standard exception.
 */
#include "app/cli/CliCommand.h"

#include <array>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace glyphora::cli {
namespace {

// The one list behind both dispatch and help; rows are printed in this order and the array takes
// its size from them.
constexpr std::array COMMANDS{
    CliCommand{"random", "random SEED COUNT [--max M | --range MIN MAX | --double]", RunRandomCommand},
    CliCommand{"hash", "hash TEXT", RunHashCommand},
    CliCommand{"rows", "rows --dimen D --min A --max B [--pack-word-length L] --seed S [--draw]",
               RunRowsCommand},
    CliCommand{"dict", "dict --lang L stats | game-words | contains WORD", RunDictCommand},
    CliCommand{"engine-demo", "engine-demo [--screenshot FILE] [--size WxH]", RunEngineDemoCommand},
    CliCommand{"ui-demo",
               "ui-demo [--screen main [--completed N] [--scroll 0..1]] [--game] [--popup NAME] "
               "[--panel daily|clock|reward] [--lang CODE] [--screenshot FILE]",
               RunUiDemoCommand},
    CliCommand{"ad-view", "ad-view --kind interstitial|rewarded|banner|promo [--screenshot FILE]",
               RunAdViewCommand},
    CliCommand{
        "board-demo",
        "board-demo --level FILE [--found N] [--trace K] [--hints H] [--cells TEMPLATE] [--screenshot FILE]",
        RunBoardDemoCommand},
    CliCommand{"config", "config [--source file://PATH | http(s)://URL] dump", RunConfigCommand},
    CliCommand{"packs", "packs --lang L [--data-dir DIR]", RunPacksCommand},
    CliCommand{"store-check", "store-check --lang L --data-dir DIR", RunStoreCheckCommand},
    CliCommand{"push", "push [--data-dir DIR] --body TEXT [--notification]", RunPushCommand},
    CliCommand{"compose",
               "compose --lang L --pack ID [--progress N] [--manager ID] [--user-id U] [--data-dir DIR]",
               RunComposeCommand},
    CliCommand{"daily", "daily --lang L", RunDailyCommand},
    CliCommand{"recommend", "recommend", RunRecommendCommand},
};

void PrintUsage(std::ostream& out) {
    out << "usage: glyphora-cli COMMAND ...\n";
    for (const CliCommand& command : COMMANDS) {
        out << "  glyphora-cli " << command.usage << "\n";
    }
}

int Run(int argc, char** argv) {
    // argv[1] exists only from two arguments on, the first being the program itself.
    if (argc < 2) {
        PrintUsage(std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    // Help that was asked for goes to standard output with code 0; the same text after a mistake
    // goes to standard error with code 2.
    if (name == "--help" || name == "help") {
        PrintUsage(std::cout);
        return 0;
    }
    for (const CliCommand& command : COMMANDS) {
        if (command.name != name) {
            continue;
        }
        try {
            // With no further arguments both pointers are equal and the list is empty.
            CliArguments arguments(std::vector<std::string>(argv + 2, argv + argc));
            return command.run(arguments, std::cout);
        } catch (const CliError& error) {
            // Shows the usage of this command only, not the whole table. Other exceptions pass
            // through to main.
            std::cerr << "glyphora-cli " << name << ": " << error.what() << "\nusage: glyphora-cli "
                      << command.usage << "\n";
            return 2;
        }
    }
    std::cerr << "glyphora-cli: unknown command '" << name << "'\n";
    PrintUsage(std::cerr);
    return 2;
}

}  // namespace
}  // namespace glyphora::cli

int main(int argc, char** argv) {
    try {
        // CliErrors from a command are already handled inside Run, so what arrives here is a
        // failure at run time.
        return glyphora::cli::Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "glyphora-cli: " << error.what() << "\n";
        return 1;
    }
}
