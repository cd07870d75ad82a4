#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/time/ManualClock.h"

namespace glyphora::test {

// Collects the engine log for one test and restores standard error afterwards.
class LogCapture {
  public:
    LogCapture() {
        Log::SetSink(
            [this](LogLevel level, std::string_view message) { lines.emplace_back(level, message); });
    }
    ~LogCapture() { Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(LogLevel level, std::string_view part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
            return line.first == level && line.second.find(part) != std::string::npos;
        });
    }
    bool Empty() const { return lines.empty(); }

    std::vector<std::pair<LogLevel, std::string>> lines;
};

// An engine on a manual clock of 1/60 s a frame.
class EngineTest : public ::testing::Test {
  protected:
    LogCapture log;
    ManualClock clock;
    Engine engine{clock};
    World& world = engine.GetWorld();
};

// A behaviour with no behaviour of its own: a host for routines and timed calls.
class Host : public Behaviour {};

// Writes "<label>.<Hook>" into a journal for every hook it receives.
class HookRecorder : public Behaviour {
  public:
    HookRecorder(std::vector<std::string>& journal, std::string label)
        : journal(journal), label(std::move(label)) {}

  protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

  private:
    void Write(const char* hook) { journal.push_back(label + "." + hook); }

    std::vector<std::string>& journal;
    std::string label;
};

}  // namespace glyphora::test
