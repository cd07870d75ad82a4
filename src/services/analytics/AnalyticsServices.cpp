/*
 * Keeps the one set of backends that the analytics managers use, with the helpers they share.
 * Configure must come first, as the other reads go through Get, which throws until then. Failures
 * caught by Guarded arrive in ReportSendFailure, which writes to the log and then tries the crash
 * reporter.
 */
#include "services/analytics/AnalyticsServices.h"

#include "data/time/Ticks.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace glyphora {
namespace {

/// The readable C++ name of the exception's type ("std::invalid_argument").
std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free. On
    // failure the raw type name is used.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

// Rethrowing is how the content of an exception_ptr is reached. typeid on the caught reference
// gives the thrown type, so a std::out_of_range is not reported as a plain std::exception.
ExceptionCause CauseOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return {TypeName(typeid(exception)), exception.what()};
    } catch (...) {
        return {"unknown", "an exception that is not a std::exception"};
    }
}

}  // namespace

std::string Joined(std::initializer_list<std::string_view> parts) {
    // The lengths are summed first, so that the text is allocated at most once.
    size_t length = 0;
    for (const std::string_view part : parts) {
        length += part.size();
    }
    std::string text;
    text.reserve(length);
    for (const std::string_view part : parts) {
        text.append(part);
    }
    return text;
}

void AnalyticsServices::Configure(AnalyticsManagerBackends backends) {
    // The struct holds references and cannot be assigned, so a new object replaces the old one.
    // References obtained from Get before this call are then dangling.
    links = std::make_unique<AnalyticsManagerBackends>(std::move(backends));
}

const AnalyticsManagerBackends& AnalyticsServices::Get() {
    if (!links) {
        throw std::logic_error("analytics used before AnalyticsServices::Configure");
    }
    return *links;
}

bool AnalyticsServices::ServicesReady() {
    const auto& ready = Get().servicesReady;
    return !ready || ready();
}

std::string AnalyticsServices::CurrentLanguage() {
    const auto& language = Get().currentLanguage;
    return language ? language() : std::string();
}

double AnalyticsServices::TimeSinceSceneLoad() {
    const auto& sinceLoad = Get().timeSinceSceneLoad;
    return sinceLoad ? sinceLoad() : 0.0;
}

float AnalyticsServices::SessionLength() {
    return static_cast<float>(Get().clock.RealTimeSinceStart());
}

int64_t AnalyticsServices::NowTicks() {
    return ToTicks(Get().clock.LocalNow());
}

void AnalyticsServices::ReportSendFailure(std::string_view eventName, std::exception_ptr error) {
    const std::string message = Joined({"Exception while sending ", eventName});
    const ExceptionCause cause = CauseOf(error);
    // Logged before Get and the crash reporter are tried, as either may throw.
    Log::Error(Joined({message, ": ", cause.type, ": ", cause.message}));
    try {
        Get().crashReporter.RecordException({"AnalyticsSendError", message, "", {cause}});
    } catch (...) {
        // The reporter itself failed; the log line above is all that is left.
    }
}

}  // namespace glyphora
