#pragma once

#include <string>
#include <string_view>

namespace glyphora {

class CrashReporter;
class PreferenceStore;

/// What every tutorial shares: its one-time flag in the preference store (a 32-bit integer, absent = 0,
/// shown exactly when it is 1), the report of its completion, and the crash reporter its launch reports
/// to. Main thread only.
namespace TutorialSupport {

/// The tag of every tutorial's overlay root while it exists (a hand or a test finds the overlay up).
inline constexpr std::string_view OVERLAY_TAG = "TutorialOverlay";
/// The node name inside a pointed-at control where the hand's fingertip goes.
inline constexpr std::string_view PIVOT_MARKER = "PivotMarker";

/// Where the flags live and where the non-fatal reports go; both must outlive their use. Without a
/// store every tutorial counts as shown (a screen built alone shows none); without a reporter the
/// reports are only logged.
void Configure(PreferenceStore* store, CrashReporter* reporter);

bool IsShown(std::string_view flagKey);
/// Writes 1, or 0 for `shown` false.
void MarkShown(std::string_view flagKey, bool shown = true);
/// The analytics report of a finished tutorial.
void ReportCompleted(std::string_view name);

/// The reporter configured, or one that only logs.
CrashReporter& Crashes();
void ReportNonFatal(const std::string& message);

}  // namespace TutorialSupport

}  // namespace glyphora
