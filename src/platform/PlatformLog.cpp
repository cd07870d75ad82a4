/*
 * Sends the platform layer's warnings and errors to one replaceable sink, or to standard error
 * while none is set, with a single mutex guarding both the sink and the writing.
 */
#include "platform/PlatformLog.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace glyphora {
namespace {

struct Channel {
    std::mutex mutex;
    PlatformLogSink sink;
};

Channel& PlatformChannel() {
    static Channel channel;
    return channel;
}

void Write(PlatformLogLevel level, std::string_view message) {
    Channel& channel = PlatformChannel();
    std::lock_guard lock(channel.mutex);
    if (channel.sink) {
        // Runs under a lock that is not recursive, so a sink must not call PlatformLog itself.
        channel.sink(level, message);
        return;
    }
    const char* name = level == PlatformLogLevel::Warning ? "warning" : "error";
    // A string_view need not end in a null character, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", name, static_cast<int>(message.size()), message.data());
}

}  // namespace

void PlatformLog::Warning(std::string_view message) {
    Write(PlatformLogLevel::Warning, message);
}
void PlatformLog::Error(std::string_view message) {
    Write(PlatformLogLevel::Error, message);
}

void PlatformLog::SetSink(PlatformLogSink sink) {
    Channel& channel = PlatformChannel();
    std::lock_guard lock(channel.mutex);
    channel.sink = std::move(sink);
}

}  // namespace glyphora
