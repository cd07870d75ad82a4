/*
 * Checks which folders the player's data, state and preferences go to, given an explicit folder,
 * the XDG variables or only HOME. The variables are set before PlayerPaths is built and restored
 * when the test ends.
 */
#include "platform/paths/PlayerPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace glyphora {
namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnvironment {
public:
    // A null value unsets the variable. The old text is copied first, because setenv may
    // invalidate the pointer that getenv returned.
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left empty.
    ~ScopedEnvironment() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name;
    std::optional<std::string> previous;
};

TEST(PlayerPaths, AnExplicitFolderHoldsDataAndState) {
    const PlayerPaths paths(std::filesystem::path("/tmp/player-one"));
    EXPECT_EQ(paths.DataDir(), "/tmp/player-one");
    EXPECT_EQ(paths.StateDir(), "/tmp/player-one");
    EXPECT_EQ(paths.PreferencesFile(), "/tmp/player-one/preferences.sqlite");
}

TEST(PlayerPaths, FollowsTheXdgVariables) {
    const ScopedEnvironment data("XDG_DATA_HOME", "/srv/data");
    const ScopedEnvironment state("XDG_STATE_HOME", "/srv/state");
    const PlayerPaths paths;
    EXPECT_EQ(paths.DataDir(), "/srv/data/glyphora");
    EXPECT_EQ(paths.StateDir(), "/srv/state/glyphora");
}

TEST(PlayerPaths, RelativeOrEmptyXdgValuesFallBackToHome) {
    const ScopedEnvironment home("HOME", "/home/ada");
    const ScopedEnvironment data("XDG_DATA_HOME", "relative/path");
    const ScopedEnvironment state("XDG_STATE_HOME", "");
    const PlayerPaths paths;
    EXPECT_EQ(paths.DataDir(), "/home/ada/.local/share/glyphora");
    EXPECT_EQ(paths.StateDir(), "/home/ada/.local/state/glyphora");
}

}  // namespace
}  // namespace glyphora
