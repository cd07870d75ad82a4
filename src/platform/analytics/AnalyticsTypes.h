#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace glyphora {

/// A parameter value of the primary service: a 64-bit integer, a double or a text. Write integers as
/// std::int64_t{...}: a plain int literal fits both numbers and does not compile.
using AnalyticsParameterValue = std::variant<std::int64_t, double, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsParameterValue value;

    bool operator==(const AnalyticsParameter&) const = default;
};

/// A dictionary value of the other services.
using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;
/// Name-value pairs in the order given; the order is kept in what is written.
using AnalyticsDictionary = std::vector<std::pair<std::string, AnalyticsValue>>;

enum class AdRevenueFormat { Interstitial, Banner, Rewarded, Mrec, Other };

/// An ad impression's revenue, as the secondary service takes it.
struct AdRevenueReport {
    double amount = 0.0;
    std::string currency;
    std::string adNetwork;
    std::string adUnitId;
    std::string placement;
    AdRevenueFormat format = AdRevenueFormat::Other;

    bool operator==(const AdRevenueReport&) const = default;
};

/// One exception that led to a reported one.
struct ExceptionCause {
    std::string type;
    std::string message;

    bool operator==(const ExceptionCause&) const = default;
};

/// A non-fatal exception for the crash reporter.
struct ExceptionReport {
    std::string type;
    std::string message;
    /// Empty when unknown.
    std::string stack;
    /// What caused it, the nearest cause first.
    std::vector<ExceptionCause> causes;

    bool operator==(const ExceptionReport&) const = default;
};

/// The wall clock that stamps records; tests set it.
using AnalyticsClock = std::function<std::chrono::system_clock::time_point()>;

}  // namespace glyphora
