/*
 * Sends log lines to one of two separate channels, the first for Log and the second for DebugLog.
 * A channel's mutex is held while its sink runs, so calls to one sink do not overlap and SetSink
 * waits for a running call. The mutex is not recursive: a sink must not log to its own channel or
 * replace itself. Without a sink, Log falls back to standard error and DebugLog drops the line.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace glyphora {
namespace {

struct Channel {
    std::mutex mutex;
    LogSink sink;
    std::atomic<bool> enabled{false};
};

Channel& EngineChannel() {
    static Channel channel;
    return channel;
}

Channel& DebugChannel() {
    static Channel channel;
    return channel;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void WriteEngine(LogLevel level, std::string_view message) {
    Channel& channel = EngineChannel();
    std::lock_guard lock(channel.mutex);
    if (channel.sink) {
        channel.sink(level, message);
        return;
    }
    // The length is passed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::Info(std::string_view message) {
    WriteEngine(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    WriteEngine(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    WriteEngine(LogLevel::Error, message);
}

void Log::SetSink(LogSink sink) {
    Channel& channel = EngineChannel();
    std::lock_guard lock(channel.mutex);
    channel.sink = std::move(sink);
}

void DebugLog::Write(std::string_view message) {
    Channel& channel = DebugChannel();
    if (!channel.enabled.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard lock(channel.mutex);
    // Checked again under the lock, because SetSink may have emptied the sink after the flag was
    // read.
    if (channel.sink) {
        channel.sink(LogLevel::Info, message);
    }
}

bool DebugLog::IsEnabled() {
    return DebugChannel().enabled.load(std::memory_order_acquire);
}

void DebugLog::SetSink(LogSink sink) {
    Channel& channel = DebugChannel();
    std::lock_guard lock(channel.mutex);
    channel.enabled.store(static_cast<bool>(sink), std::memory_order_release);
    channel.sink = std::move(sink);
}

}  // namespace glyphora
