// Kills the game with SIGKILL at random moments of its autoplay, restarts it each time, and checks after
// every kill what the next start will find in the player's store (through `glyphora-cli store-check`):
// the store opens, the progress never goes back, each saved level reads back as the pack's current level
// with its found words whole, each ended level holds one played-level record, and no coin or hint is lost
// or paid twice.
//
// The autoplay varies its play (each run from its own seed: extra words, hints bought and spent, videos)
// and journals each coin-moving move before making it. The coin ledger (CrashLedger.h) then explains
// every change of the coins owned (balance, coins in flight, the owed coin delivery) and of the hint
// stocks between two kills by the moves journaled meanwhile, the last one perhaps landed only partly,
// and each saved level's extra words and spent hints by the same history.
//
// usage: glyphora_crash_safety GAME CLI WORK_DIR KILLS SEED
// GLYPHORA_CRASH_KILLS in the environment replaces KILLS (a longer run for the soak).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "CrashLedger.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace crash = glyphora::crash;
using Clock = std::chrono::steady_clock;

constexpr int MIN_KILL_MS = 300;
constexpr int MAX_KILL_MS = 6000;
// A run that saved nothing new lets the next one live this much longer (up to the cap), so a long
// stretch without a save (a first start's tutorials) is passed as well as cut.
constexpr int STALL_EXTRA_MS = 4000;
constexpr int MAX_STALL_EXTRA_MS = 30000;
constexpr auto FINAL_RUN_LIMIT = std::chrono::minutes(4);

struct Child {
    pid_t pid = -1;
};

/// Starts `argv` with its standard output and error in the given files.
Child Start(const std::vector<std::string>& argv, const fs::path& out, const fs::path& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    Child child;
    const int code = posix_spawn(&child.pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (code != 0) {
        std::cerr << "cannot start " << argv[0] << "\n";
        std::exit(1);
    }
    return child;
}

/// Waits until the child ends or `limit` passes; its wait status, or none when it still runs.
std::optional<int> WaitFor(const Child& child, Clock::duration limit) {
    const Clock::time_point end = Clock::now() + limit;
    for (;;) {
        int status = 0;
        if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
            return status;
        }
        if (Clock::now() >= end) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void KillNow(const Child& child) {
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
}

std::string ReadText(const fs::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

[[noreturn]] void Fail(const std::string& what, const fs::path& work) {
    std::cerr << "FAILED: " << what << "\n--- last game output (stderr) ---\n"
              << ReadText(work / "game.err") << "\n--- last store check ---\n"
              << ReadText(work / "check.json") << ReadText(work / "check.err") << "\n";
    std::exit(1);
}

/// Reads the store as the next start will; fails the run on any problem the check names.
nlohmann::json Check(const std::string& cli, const fs::path& work, const fs::path& player) {
    const Child check = Start({cli, "store-check", "--lang", "en", "--data-dir", player.string()},
                              work / "check.json", work / "check.err");
    const std::optional<int> status = WaitFor(check, std::chrono::minutes(1));
    if (!status) {
        KillNow(check);
        Fail("the store check did not end", work);
    }
    nlohmann::json report;
    try {
        report = nlohmann::json::parse(ReadText(work / "check.json"));
    } catch (const nlohmann::json::exception&) {
        Fail("the store check printed no report", work);
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        Fail("the store check found problems: " + report["problems"].dump(), work);
    }
    return report;
}

crash::Holdings HoldingsOf(const nlohmann::json& report) {
    return {report["coins"].get<int32_t>() + report["coinsInFlight"].get<int32_t>() +
                report["owed"]["Coin"].get<int32_t>(),
            report["letterHints"].get<int32_t>(), report["wordHints"].get<int32_t>()};
}

/// The saved levels that carry their statistics (a game id, the hints spent), as the ledger reads them.
std::vector<crash::SavedLevel> SavedLevelsOf(const nlohmann::json& report) {
    std::vector<crash::SavedLevel> levels;
    for (const auto& pack : report["packs"]) {
        const nlohmann::json& saved = pack["saved"];
        if (!saved.is_object() || !saved["gameId"].is_string()) {
            continue;
        }
        levels.push_back({pack["id"].get<std::string>(), pack["progress"].get<int32_t>(),
                          saved["gameId"].get<std::string>(),
                          saved["extraWords"].get<std::vector<std::string>>(),
                          crash::HintsUsed{saved["hintsUsed"]["letter"].get<int32_t>(),
                                           saved["hintsUsed"]["word"].get<int32_t>()}});
    }
    return levels;
}

int Progress(const nlohmann::json& report) {
    int progress = 0;
    for (const auto& pack : report["packs"]) {
        progress += pack["progress"].get<int>();
    }
    return progress;
}

/// Level words found in the saved levels.
int Found(const nlohmann::json& report) {
    int found = 0;
    for (const auto& pack : report["packs"]) {
        if (pack["saved"].is_object()) {
            found += pack["saved"].value("found", 0);
        }
    }
    return found;
}

/// A pack's ended levels each hold one record: levels 0 up to its progress, none twice, none more.
void CheckRecords(const nlohmann::json& report, const std::string& where, const fs::path& work) {
    for (const auto& pack : report["packs"]) {
        std::vector<int> ended(pack["progress"].get<std::size_t>());
        for (std::size_t level = 0; level < ended.size(); ++level) {
            ended[level] = static_cast<int>(level);
        }
        if (pack["records"].get<std::vector<int>>() != ended) {
            Fail(where + ": the played-level records of " + pack["id"].get<std::string>() + " are " +
                     pack["records"].dump() + " after " + std::to_string(ended.size()) + " levels ended",
                 work);
        }
    }
}

/// The journal's lines from `seen` on, and `seen` moved past them.
std::vector<crash::JournaledMove> NewMoves(const fs::path& journal, std::size_t& seen, const fs::path& work) {
    std::ifstream stream(journal);
    std::vector<crash::JournaledMove> moves;
    std::size_t index = 0;
    for (std::string line; std::getline(stream, line); ++index) {
        if (index < seen) {
            continue;
        }
        try {
            moves.push_back(crash::JournaledMove::FromJson(nlohmann::json::parse(line)));
        } catch (const std::exception& error) {
            Fail("journal line " + std::to_string(index + 1) + ": " + error.what(), work);
        }
    }
    seen = index;
    return moves;
}

/// Accounts the moves since the last kill; fails the run on any coin or hint the journal does not explain.
void Account(crash::CoinLedger& ledger, const std::vector<crash::JournaledMove>& moves,
             const nlohmann::json& report, bool lastMayBePartial, const std::string& where,
             const fs::path& work) {
    const std::vector<std::string> faults =
        ledger.Account(moves, HoldingsOf(report), SavedLevelsOf(report), lastMayBePartial);
    if (!faults.empty()) {
        std::string text;
        for (const std::string& fault : faults) {
            text += "\n  " + fault;
        }
        Fail(where + ":" + text, work);
    }
}

int KillsWanted(const char* argument) {
    const char* fromEnvironment = std::getenv("GLYPHORA_CRASH_KILLS");
    return std::atoi(fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : argument);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: glyphora_crash_safety GAME CLI WORK_DIR KILLS SEED\n";
        return 2;
    }
    const std::string game = argv[1];
    const std::string cli = argv[2];
    const fs::path work = argv[3];
    const int kills = KillsWanted(argv[4]);
    const auto seed = static_cast<unsigned>(std::strtoul(argv[5], nullptr, 10));
    const fs::path player = work / "player";
    fs::remove_all(work);
    fs::create_directories(player);

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(MIN_KILL_MS, MAX_KILL_MS);
    std::uniform_int_distribution<int32_t> playSeed(0, std::numeric_limits<int32_t>::max());
    const fs::path journal = work / "journal.jsonl";
    const auto gameArgs = [&](int levels) {
        return std::vector<std::string>{game,
                                        "--headless",
                                        "--splash-delay",
                                        "0",
                                        "--lang",
                                        "en",
                                        "--autoplay",
                                        std::to_string(levels),
                                        "--autoplay-seed",
                                        std::to_string(playSeed(random)),
                                        "--autoplay-journal",
                                        journal.string(),
                                        "--data-dir",
                                        player.string()};
    };
    // What a first start finds: the ledger starts from it.
    nlohmann::json before = Check(cli, work, player);
    crash::CoinLedger ledger(HoldingsOf(before));
    std::size_t journalSeen = 0;
    std::map<std::string, int> journaled;
    int killsInLevel = 0;
    int killsWithCoinsInFlight = 0;
    int stalled = 0;
    for (int k = 1; k <= kills; ++k) {
        const int delay = moment(random) + std::min(stalled * STALL_EXTRA_MS, MAX_STALL_EXTRA_MS);
        const Child run = Start(gameArgs(100000), work / "game.out", work / "game.err");
        if (const std::optional<int> status = WaitFor(run, std::chrono::milliseconds(delay))) {
            if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
                Fail("the game ended on its own before kill " + std::to_string(k), work);
            }
        } else {
            KillNow(run);
        }
        for (const auto& entry : fs::directory_iterator(player)) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                Fail("the game found its store damaged after kill " + std::to_string(k), work);
            }
        }
        const nlohmann::json report = Check(cli, work, player);
        std::ostringstream where;
        where << "kill " << k << " of " << kills << " after " << delay << " ms (seed " << seed << ")";
        if (Progress(report) < Progress(before)) {
            Fail(where.str() + ": the progress went back", work);
        }
        const std::vector<crash::JournaledMove> moves = NewMoves(journal, journalSeen, work);
        Account(ledger, moves, report, true, where.str(), work);
        CheckRecords(report, where.str(), work);
        for (const crash::JournaledMove& move : moves) {
            ++journaled[move.move + (move.price > 0 ? " bought" : "")];
        }
        for (const auto& pack : report["packs"]) {
            killsInLevel += pack["saved"].is_object() ? 1 : 0;
        }
        killsWithCoinsInFlight += report["coinsInFlight"].get<int>() > 0 ? 1 : 0;
        std::cout << where.str() << ": progress " << Progress(report) << ", coins " << report["coins"]
                  << " + " << report["coinsInFlight"] << " in flight + " << report["owed"]["Coin"]
                  << " owed, hints " << report["letterHints"] << " + " << report["wordHints"] << "; "
                  << moves.size() << " moves journaled\n";
        stalled = Progress(report) == Progress(before) && Found(report) == Found(before) ? stalled + 1 : 0;
        before = report;
    }

    // Whatever the kills left, the game still starts and plays on, and every move it journals lands.
    const Child last = Start(gameArgs(2), work / "game.out", work / "game.err");
    const std::optional<int> status = WaitFor(last, FINAL_RUN_LIMIT);
    if (!status) {
        KillNow(last);
        Fail("the game did not finish two levels after the kills", work);
    }
    const std::string output = ReadText(work / "game.out");
    const std::string lastLine = output.substr(output.find_last_of('\n', output.size() - 2) + 1);
    const nlohmann::json summary = nlohmann::json::parse(lastLine, nullptr, false);
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0 || !summary.contains("summary") ||
        summary["summary"].value("end", "") != "done" || !summary["summary"].value("progressSaved", false)) {
        Fail("the game did not play on after the kills:\n" + output, work);
    }
    const nlohmann::json report = Check(cli, work, player);
    Account(ledger, NewMoves(journal, journalSeen, work), report, false, "the last run", work);
    CheckRecords(report, "the last run", work);
    if (Progress(report) < Progress(before) + 2) {
        Fail("the last run did not count its two levels", work);
    }
    std::cout << kills << " kills: " << killsInLevel << " left a level in progress, "
              << killsWithCoinsInFlight << " left coins in flight; " << Progress(report)
              << " levels solved in all; moves journaled:";
    for (const auto& [move, count] : journaled) {
        std::cout << " " << move << " " << count;
    }
    std::cout << "\n";
    if (kills >= 20 && (Progress(before) == 0 || journaled["extraWord"] == 0)) {
        Fail("no level ended or no extra word was found between the kills", work);
    }
    return 0;
}
