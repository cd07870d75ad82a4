// Kills the game with SIGKILL at random moments of its autoplay, restarts it each time, and checks after
// every kill what the next start will find in the player's store (through `glyphora-cli store-check`):
// the store opens, each saved level reads back as the pack's current level with its found words whole,
// and no coin is lost or paid twice.
//
// The coin ledger: the coins a player owns are the balance, the coins in flight and the owed coin
// delivery. An extra word pays its letters when it is saved, so "owned coins − the extra-word coins of
// the saved levels" changes only when a level ends (its saved level, and with it its extra words, is
// cleared). Between two kills without a level's end it must stay the same; it never falls, since the
// autoplay spends no coins (a variation that buys hints must add their price to this ledger).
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
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int START_COINS = 100;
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

struct Ledger {
    int progress = 0;
    int found = 0;            // level words found in the saved levels
    int owned = START_COINS;  // balance + in flight + owed
    int kept = START_COINS;   // owned − the extra-word coins of the saved levels
};

/// Reads the store as the next start will; fails the run on any problem the check names.
Ledger Check(const std::string& cli, const fs::path& work, const fs::path& player, nlohmann::json& report) {
    const Child check = Start({cli, "store-check", "--lang", "en", "--data-dir", player.string()},
                              work / "check.json", work / "check.err");
    const std::optional<int> status = WaitFor(check, std::chrono::minutes(1));
    if (!status) {
        KillNow(check);
        Fail("the store check did not end", work);
    }
    try {
        report = nlohmann::json::parse(ReadText(work / "check.json"));
    } catch (const nlohmann::json::exception&) {
        Fail("the store check printed no report", work);
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        Fail("the store check found problems: " + report["problems"].dump(), work);
    }
    Ledger ledger;
    ledger.progress = 0;
    for (const auto& pack : report["packs"]) {
        ledger.progress += pack["progress"].get<int>();
        if (pack["saved"].is_object()) {
            ledger.found += pack["saved"].value("found", 0);
        }
    }
    ledger.owned =
        report["coins"].get<int>() + report["coinsInFlight"].get<int>() + report["owed"]["Coin"].get<int>();
    ledger.kept = ledger.owned - report["savedExtraWordCoins"].get<int>();
    return ledger;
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
    const std::vector<std::string> gameArgs = {game,         "--headless",   "--splash-delay", "0",
                                               "--lang",     "en",           "--autoplay",     "100000",
                                               "--data-dir", player.string()};
    Ledger before;
    int killsInLevel = 0;
    int killsWithCoinsInFlight = 0;
    int stalled = 0;
    for (int k = 1; k <= kills; ++k) {
        const int delay = moment(random) + std::min(stalled * STALL_EXTRA_MS, MAX_STALL_EXTRA_MS);
        const Child run = Start(gameArgs, work / "game.out", work / "game.err");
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
        nlohmann::json report;
        const Ledger after = Check(cli, work, player, report);
        std::ostringstream where;
        where << "kill " << k << " of " << kills << " after " << delay << " ms (seed " << seed << ")";
        if (after.progress < before.progress) {
            Fail(where.str() + ": the progress went back", work);
        }
        if (after.progress == before.progress && after.kept != before.kept) {
            Fail(where.str() + ": owned coins changed without a level's end (" + std::to_string(before.kept) +
                     " → " + std::to_string(after.kept) + ")",
                 work);
        }
        if (after.kept < before.kept) {
            Fail(where.str() + ": coins were lost", work);
        }
        for (const auto& pack : report["packs"]) {
            killsInLevel += pack["saved"].is_object() ? 1 : 0;
        }
        killsWithCoinsInFlight += report["coinsInFlight"].get<int>() > 0 ? 1 : 0;
        std::cout << where.str() << ": progress " << after.progress << ", coins " << report["coins"] << " + "
                  << report["coinsInFlight"] << " in flight + " << report["owed"]["Coin"] << " owed\n";
        stalled = after.progress == before.progress && after.found == before.found ? stalled + 1 : 0;
        before = after;
    }

    // Whatever the kills left, the game still starts and plays on.
    const Child last = Start({game, "--headless", "--splash-delay", "0", "--lang", "en", "--autoplay", "2",
                              "--data-dir", player.string()},
                             work / "game.out", work / "game.err");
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
    nlohmann::json report;
    const Ledger after = Check(cli, work, player, report);
    if (after.progress < before.progress + 2 || after.kept < before.kept) {
        Fail("the last run did not count its two levels", work);
    }
    std::cout << kills << " kills: " << killsInLevel << " left a level in progress, "
              << killsWithCoinsInFlight << " left coins in flight; " << after.progress
              << " levels solved in all\n";
    if (kills >= 20 && before.progress == 0) {
        Fail("no level ended between the kills", work);
    }
    return 0;
}
