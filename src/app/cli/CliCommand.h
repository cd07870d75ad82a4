/*
 * Gives each subcommand the same signature, so that a table of plain function pointers can
 * dispatch them by name.
 */
#pragma once

#include "app/cli/CliArguments.h"

#include <ostream>
#include <string_view>

namespace glyphora::cli {

/// One subcommand of glyphora-cli: reads its arguments, prints JSON to `out`, returns the exit code.
struct CliCommand {
    std::string_view name;
    // Printed right after "glyphora-cli ", so it has to begin with the command's own name.
    std::string_view usage;
    // Gets only the arguments after the command name. A CliError thrown from it becomes the usage
    // line and exit code 2.
    int (*run)(CliArguments& arguments, std::ostream& out);
};

// A new command needs a declaration here and a row in the COMMANDS table.
int RunRandomCommand(CliArguments& arguments, std::ostream& out);
int RunHashCommand(CliArguments& arguments, std::ostream& out);
int RunRowsCommand(CliArguments& arguments, std::ostream& out);
int RunDictCommand(CliArguments& arguments, std::ostream& out);
int RunEngineDemoCommand(CliArguments& arguments, std::ostream& out);
int RunUiDemoCommand(CliArguments& arguments, std::ostream& out);
int RunAdViewCommand(CliArguments& arguments, std::ostream& out);
int RunBoardDemoCommand(CliArguments& arguments, std::ostream& out);
int RunConfigCommand(CliArguments& arguments, std::ostream& out);
int RunPacksCommand(CliArguments& arguments, std::ostream& out);
int RunStoreCheckCommand(CliArguments& arguments, std::ostream& out);
int RunPushCommand(CliArguments& arguments, std::ostream& out);
int RunComposeCommand(CliArguments& arguments, std::ostream& out);
int RunDailyCommand(CliArguments& arguments, std::ostream& out);
int RunRecommendCommand(CliArguments& arguments, std::ostream& out);

}  // namespace glyphora::cli
