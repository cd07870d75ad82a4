/*
 * Gives the tutorials shared access to the preference store, the analytics and the crash reports
 * through free functions over two process-wide pointers. Configure sets both pointers and may be
 * called again to replace or clear them, since they are read afresh on each use.
 */
#include "game/tutorials/TutorialSupport.h"

#include "data/ports/CrashReporter.h"
#include "engine/log/Log.h"
#include "platform/store/PreferenceStore.h"
#include "services/analytics/AndroidIOSAnalyticsManager.h"

namespace glyphora::TutorialSupport {
namespace {

// Before the composition root hands one in (tests of a single screen): the reports are logged only.
class LoggingCrashReporter final : public CrashReporter {
public:
    void LogException(std::string_view message) override { Log::Warning(message); }
    void Log(std::string_view message) override { glyphora::Log::Info(message); }
};

CrashReporter*& Reporter() {
    static CrashReporter* reporter = nullptr;
    return reporter;
}

PreferenceStore*& Store() {
    static PreferenceStore* store = nullptr;
    return store;
}

}  // namespace

void Configure(PreferenceStore* store, CrashReporter* reporter) {
    Store() = store;
    Reporter() = reporter;
}

bool IsShown(std::string_view flagKey) {
    const PreferenceStore* store = Store();
    // Any stored value other than 1 reads as not shown, 2 included.
    return store == nullptr || store->GetInt(flagKey, 0) == 1;
}

void MarkShown(std::string_view flagKey, bool shown) {
    if (PreferenceStore* store = Store()) {
        store->SetInt(flagKey, shown ? 1 : 0);
    }
}

void ReportCompleted(std::string_view name) {
    AndroidIOSAnalyticsManager::LogTutorialCompleted(name);
}

CrashReporter& Crashes() {
    static LoggingCrashReporter logging;
    // The fallback is returned but not stored, so a reporter configured later is used from the
    // next call on.
    return Reporter() != nullptr ? *Reporter() : logging;
}

void ReportNonFatal(const std::string& message) {
    Log::Warning(message);
    // Asks for the configured reporter directly: through Crashes the fallback would log the same
    // warning a second time.
    if (CrashReporter* reporter = Reporter()) {
        reporter->LogException(message);
    }
}

}  // namespace glyphora::TutorialSupport
