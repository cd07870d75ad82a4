#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphora {

class RemoteConfigReader;

/// Where the level managers read remote configuration. The composition root installs, before the first
/// descriptor is asked for, a reader whose GetFloat answers the sticky cached value of a key (the copy kept
/// on the device after its first read), so a player stays on one variant of a tuned value.
///
/// A static accessor rather than a reader handed to each manager, because the table lookup and the
/// gradation are static operations that every manager, the neural one included, calls without an instance.
/// Main thread only.
class LevelManagersConfig {
public:
    LevelManagersConfig() = delete;

    /// Installs the reader (not owned; it must outlive its use; null uninstalls it) and starts a new run:
    /// every value a manager type reads once per run is read again at its next use. Called once by the
    /// composition root, and by each test.
    static void SetRemoteReader(const RemoteConfigReader* reader);

    /// The current value of the key. Each throws std::logic_error when no reader is installed.
    static float GetFloat(std::string_view key);
    static int32_t GetInt(std::string_view key);
    static std::string GetString(std::string_view key);

    /// Which run the values read now belong to; changes with every SetRemoteReader.
    static uint32_t Run() { return run; }

private:
    static inline const RemoteConfigReader* reader = nullptr;
    static inline uint32_t run = 0;
};

/// A value that a manager type reads from remote configuration at its first use and keeps for the rest of
/// the run (a later change of the remote value does not move that manager's difficulty in mid-session).
/// Meant as a namespace-scope object of the manager's source file: constant-initialised, so nothing runs
/// during static initialisation. Main thread only.
template <typename Values>
class ReadOncePerRun {
public:
    using Reader = Values (*)();

    explicit constexpr ReadOncePerRun(Reader read) : read(read) {}

    /// The values of this run, read now when this is the first use in the run. A failed read (it throws)
    /// leaves nothing kept, so the next use reads again.
    const Values& Get() {
        if (!values || readInRun != LevelManagersConfig::Run()) {
            values = read();
            readInRun = LevelManagersConfig::Run();
        }
        return *values;
    }

private:
    Reader read;
    std::optional<Values> values;
    uint32_t readInRun = 0;
};

}  // namespace glyphora
