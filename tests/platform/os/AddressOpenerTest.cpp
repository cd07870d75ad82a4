/*
 * Tests how web and mail addresses are checked and then opened on the desktop. CheckAddress gives
 * the verdict, RecordingAddressOpener just notes what it was asked to open, and
 * DesktopAddressOpener starts xdg-open, found through PATH, as a separate process. For the last
 * one the fixture puts a script of that name first on PATH, and the tests read the files it leaves
 * in a temporary folder. The script runs on its own, so they wait for its final file before
 * looking at the others.
 */
#include "platform/os/AddressOpener.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/StoreTestSupport.h"

namespace glyphora {
namespace {

using testing::LogCapture;
using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

TEST(AddressOpenerCheck, OpensOnlyWholeHttpHttpsAndMailtoAddresses) {
    struct Case {
        std::string address;
        AddressVerdict verdict;
    };
    const std::vector<Case> cases = {
        {"https://glyphora.example/get/android", AddressVerdict::Openable},
        {"http://glyphora.example", AddressVerdict::Openable},
        {"HTTPS://glyphora.example/", AddressVerdict::Openable},
        {"mailto:support@glyphora.example?subject=my%20feedback", AddressVerdict::Openable},
        {"mailto:a@b?subject=x", AddressVerdict::Openable},
        {"MailTo:a@b", AddressVerdict::Openable},
        {"mailto:?subject=no%20recipient", AddressVerdict::Openable},
        {"https://x/?a=1&b=$(id);c='d'", AddressVerdict::Openable},
        {"", AddressVerdict::Empty},
        {"https://" + std::string(AddressOpener::MAX_ADDRESS_LENGTH - 8, 'a'), AddressVerdict::Openable},
        {"https://" + std::string(AddressOpener::MAX_ADDRESS_LENGTH - 7, 'a'), AddressVerdict::TooLong},
        {"https://x; rm -rf /", AddressVerdict::ForbiddenCharacter},
        {"\nfile:///etc/passwd", AddressVerdict::ForbiddenCharacter},
        {"https://x/\nfile:///etc/passwd", AddressVerdict::ForbiddenCharacter},
        {"https://x/\tpath", AddressVerdict::ForbiddenCharacter},
        {std::string("https://x/\0tail", 15), AddressVerdict::ForbiddenCharacter},
        {"https://x/\x7f", AddressVerdict::ForbiddenCharacter},
        {"https://пример.example/", AddressVerdict::ForbiddenCharacter},
        {"https://x/`touch pwned`", AddressVerdict::ForbiddenCharacter},
        {"https://x/\"quoted\"", AddressVerdict::ForbiddenCharacter},
        {"https://x/a|b", AddressVerdict::ForbiddenCharacter},
        {"https://x/${HOME}", AddressVerdict::ForbiddenCharacter},
        {"https://x/a<b>", AddressVerdict::ForbiddenCharacter},
        {"https://x/a\\b", AddressVerdict::ForbiddenCharacter},
        {"file:///etc/passwd", AddressVerdict::ForbiddenScheme},
        {"javascript:alert(1)", AddressVerdict::ForbiddenScheme},
        {"glyphora://pack/3", AddressVerdict::ForbiddenScheme},
        {"steam://run/1", AddressVerdict::ForbiddenScheme},
        {"/etc/passwd", AddressVerdict::ForbiddenScheme},
        {"relative/page.html", AddressVerdict::ForbiddenScheme},
        {"--help", AddressVerdict::ForbiddenScheme},
        {"https://", AddressVerdict::ForbiddenScheme},
        {"https:glyphora.example", AddressVerdict::ForbiddenScheme},
        {"mailto:", AddressVerdict::ForbiddenScheme},
        {"xhttps://glyphora.example", AddressVerdict::ForbiddenScheme},
    };
    for (const Case& each : cases) {
        // Characters such as $ ( ) ; & and the single quote pass, as they may occur in real
        // addresses. The check therefore does not make an address fit for a shell command line,
        // and whoever opens it must not build one.
        EXPECT_EQ(AddressOpener::CheckAddress(each.address), each.verdict) << each.address;
    }
}

TEST(RecordingAddressOpener, KeepsOpenedAndRefusedAddressesApartAndLogsNoAddress) {
    // Created before the opener is used, so that it sees what both calls log.
    LogCapture log;
    RecordingAddressOpener opener;

    EXPECT_TRUE(opener.Open("https://glyphora.example/"));
    EXPECT_FALSE(opener.Open("file:///home/player/secret-token"));

    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://glyphora.example/"});
    EXPECT_EQ(opener.refused, std::vector<std::string>{"file:///home/player/secret-token"});
    EXPECT_TRUE(log.Has(PlatformLogLevel::Warning, "only http, https and mailto"));
    // A refused address may hold private data, so the warning names the rule and leaves the
    // address out.
    EXPECT_FALSE(log.AnyContains("secret-token"));
}

/// A fake "xdg-open" first on PATH: it notes its first argument in a log of runs, writes its process id, its
/// standard input's target and each argument on its own line into the folder, then (atomically) marks the run
/// done.
class DesktopAddressOpenerTest : public ::testing::Test {
protected:
    DesktopAddressOpenerTest() {
        // The pointer belongs to the environment and may go stale once PATH is set again, so the
        // text is copied into a string.
        const char* path = std::getenv("PATH");
        savedPath = path != nullptr ? std::optional<std::string>(path) : std::nullopt;
        const auto bin = folder.Path() / "bin";
        std::filesystem::create_directory(bin);
        // The folder's path ends up between single quotes in the script, so it must not contain a
        // single quote itself.
        const auto out = folder.Path().string();
        // The arguments are written as argv.part and renamed to argv in the last step. Once argv
        // exists, runs, pid and stdin are complete too. The runs file is appended to, while the
        // others are overwritten by a later run.
        WriteBytes(bin / DesktopAddressOpener::PROGRAM,
                   "#!/bin/sh\n"
                   "printf '%s\\n' \"$1\" >> '" +
                       out +
                       "/runs'\n"
                       "echo $$ > '" +
                       out +
                       "/pid'\n"
                       "readlink /proc/$$/fd/0 > '" +
                       out +
                       "/stdin'\n"
                       "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                       out +
                       "/argv.part'\n"
                       "mv '" +
                       out + "/argv.part' '" + out + "/argv'\n");
        // Without the right to execute it, the search through PATH would pass over the script.
        std::filesystem::permissions(bin / DesktopAddressOpener::PROGRAM, std::filesystem::perms::owner_all);
        // The old PATH stays behind the new folder because the script itself needs readlink and mv
        // from it.
        UsePath(bin.string() + (savedPath ? ":" + *savedPath : ""));
    }
    // The environment belongs to the whole test process, so PATH is put back for later tests. A
    // PATH that was not set is removed again, which is not the same as setting it to nothing.
    ~DesktopAddressOpenerTest() override {
        if (savedPath) {
            setenv("PATH", savedPath->c_str(), 1);
        } else {
            unsetenv("PATH");
        }
    }

    static void UsePath(const std::string& path) { setenv("PATH", path.c_str(), 1); }

    /// The arguments the fake received, once its run is done; nullopt after a few seconds without one.
    std::optional<std::vector<std::string>> ReceivedArguments() const {
        const auto done = folder.Path() / "argv";
        // The time limit matters when no run happens at all; otherwise the wait ends within about
        // 5 ms of the file appearing.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(done)) {
            if (std::chrono::steady_clock::now() > deadline) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::vector<std::string> arguments;
        std::istringstream lines(ReadBytes(done));
        // One line stands for one argument, so an argument with a line end inside would be read as
        // two.
        for (std::string line; std::getline(lines, line);) {
            arguments.push_back(line);
        }
        return arguments;
    }

    TemporaryFolder folder;
    std::optional<std::string> savedPath;
    DesktopAddressOpener opener;
};

TEST_F(DesktopAddressOpenerTest, HandsTheAddressToXdgOpenAsOneArgumentWithoutAShell) {
    // A shell would run the touch; a directly started program sees one plain argument.
    const auto pwned = folder.Path() / "pwned";
    // The address has no space, which the check would refuse. In a shell, && would start a second
    // command and $IFS would expand to white space, so touch would get the file name as its
    // argument.
    const std::string address = "https://x.example/a&&touch$IFS" + pwned.string() + ";id";

    ASSERT_TRUE(opener.Open(address));

    const auto arguments = ReceivedArguments();
    ASSERT_TRUE(arguments.has_value());
    EXPECT_EQ(*arguments, std::vector<std::string>{address});
    EXPECT_FALSE(std::filesystem::exists(pwned));
    // The opener gets /dev/null as its standard input and so cannot read what is meant for the
    // game. The line end comes from readlink.
    EXPECT_EQ(ReadBytes(folder.Path() / "stdin"), "/dev/null\n");
}

TEST_F(DesktopAddressOpenerTest, StartsNothingForARefusedAddress) {
    for (const std::string address :
         {"https://x; rm -rf /", "\nfile:///etc/passwd", "file:///etc/passwd", "javascript:alert(1)"}) {
        EXPECT_FALSE(opener.Open(address)) << address;
    }
    // An accepted address goes last, to have a run whose end can be waited for.
    EXPECT_TRUE(opener.Open("mailto:a@b?subject=x"));

    // Any earlier start would have noted its run before this last one finished.
    const auto arguments = ReceivedArguments();
    ASSERT_TRUE(arguments.has_value());
    EXPECT_EQ(*arguments, std::vector<std::string>{"mailto:a@b?subject=x"});
    // The argv file shows just the latest run; this one gathers them, so a wrongly started earlier
    // run would add a line.
    EXPECT_EQ(ReadBytes(folder.Path() / "runs"), "mailto:a@b?subject=x\n");
}

TEST_F(DesktopAddressOpenerTest, ReapsTheOpenerSoNoZombieStays) {
    ASSERT_TRUE(opener.Open("https://glyphora.example/"));
    // The wait makes sure that the pid file has been written before it is read.
    ASSERT_TRUE(ReceivedArguments().has_value());
    const pid_t child = std::stoi(ReadBytes(folder.Path() / "pid"));

    // A zombie still answers kill(pid, 0); only a reaped child is gone.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Signal 0 is not delivered; the call merely tells whether the process still exists. The
    // reaping may come a little after the script's end, hence the loop.
    while (kill(child, 0) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(kill(child, 0), -1);
    // ESRCH means there is no such process. A process that exists but may not be signalled would
    // give EPERM, also with a return value of -1.
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(DesktopAddressOpenerTest, AnswersFalseWhenNoOpenerIsInstalled) {
    LogCapture log;
    const auto empty = folder.Path() / "empty";
    std::filesystem::create_directory(empty);
    // PATH now holds a single empty folder, so neither the fake nor a real xdg-open can be found.
    // The fixture's destructor restores it.
    UsePath(empty.string());

    // The failed start must be known by the time Open returns, so that the caller can react to it.
    EXPECT_FALSE(opener.Open("https://glyphora.example/"));
    EXPECT_TRUE(log.Has(PlatformLogLevel::Warning, "xdg-open did not start"));
}

}  // namespace
}  // namespace glyphora
