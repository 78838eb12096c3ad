/*
 * Maps each pattern to a fixed table of timed pulses and to a printable name. The tables are
 * constant data, so callers get a view without copying, and Haptics::Play derives both timing and
 * total length from it.
 */
#include "platform/haptics/HapticPattern.hpp"

namespace dr {

namespace {

// Short taps feel sharp, longer low ones feel soft; the failure is three heavy knocks.
constexpr HapticPulse kSelection[] = {{0, 10, 0.35f}};
// A weak pulse ends at 25 ms, then a full one runs from 110 to 150 ms.
constexpr HapticPulse kSuccess[] = {{0, 25, 0.5f}, {110, 40, 1.f}};
constexpr HapticPulse kWarning[] = {{0, 40, 1.f}, {160, 25, 0.5f}};
// Each knock is followed by 80 ms of rest; the last ends at 300 ms.
constexpr HapticPulse kFailure[] = {{0, 40, 0.8f}, {120, 40, 0.8f}, {240, 60, 1.f}};
constexpr HapticPulse kLight[] = {{0, 20, 0.4f}};
constexpr HapticPulse kMedium[] = {{0, 30, 0.7f}};
constexpr HapticPulse kHeavy[] = {{0, 45, 1.f}};
constexpr HapticPulse kRigid[] = {{0, 12, 1.f}};
constexpr HapticPulse kSoft[] = {{0, 60, 0.3f}};

}  // namespace

// The span points at static storage and stays valid for the whole run.
std::span<const HapticPulse> PatternPulses(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection:
            return kSelection;
        case HapticPattern::Success:
            return kSuccess;
        case HapticPattern::Warning:
            return kWarning;
        case HapticPattern::Failure:
            return kFailure;
        case HapticPattern::LightImpact:
            return kLight;
        case HapticPattern::MediumImpact:
            return kMedium;
        case HapticPattern::HeavyImpact:
            return kHeavy;
        case HapticPattern::RigidImpact:
            return kRigid;
        case HapticPattern::SoftImpact:
            return kSoft;
    }
    // A value outside the enum yields an empty span, so Play records a zero length and rumbles
    // nothing.
    return {};
}

// Returns string literals, so the caller frees nothing and never gets null.
const char* PatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection:
            return "Selection";
        case HapticPattern::Success:
            return "Success";
        case HapticPattern::Warning:
            return "Warning";
        case HapticPattern::Failure:
            return "Failure";
        case HapticPattern::LightImpact:
            return "LightImpact";
        case HapticPattern::MediumImpact:
            return "MediumImpact";
        case HapticPattern::HeavyImpact:
            return "HeavyImpact";
        case HapticPattern::RigidImpact:
            return "RigidImpact";
        case HapticPattern::SoftImpact:
            return "SoftImpact";
    }
    return "Unknown";
}

}  // namespace dr
