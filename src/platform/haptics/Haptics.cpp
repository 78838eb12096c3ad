/*
 * Turns vibration requests into gamepad rumble and keeps a record of them. Each request is
 * recorded first; a pulse starting at zero then goes straight to the input system, while later
 * ones wait in a fixed table that BeginFrame checks against unscaled time.
 */
#include "platform/haptics/Haptics.hpp"

#include <algorithm>
#include <array>

#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace dr {

namespace {

// Plays the later pulses of patterns on the pad, on real time.
class HapticsSystem final : public WorldSystem {
  public:
    // Registers with the world on first use. The object is never deleted, so the pointer the world
    // holds stays valid.
    static HapticsSystem& Get() {
        static HapticsSystem* system = [] {
            auto* s = new HapticsSystem();
            World::Get().AddSystem(s);
            return s;
        }();
        return *system;
    }

    // Runs before the clocks advance, so a pulse starts at the first frame start where the clock
    // has already reached its time.
    void BeginFrame() override {
        const double now = Time::UnscaledTimeExact();
        for (Pending& p : pending_) {
            if (p.controller == kFree || now < p.dueTime) continue;
            Rumble(p.controller, p.durationMs, p.amplitude);
            p.controller = kFree;
        }
    }
    void Reset() override {
        for (Pending& p : pending_)
            p.controller = kFree;
        record = HapticsRecord{};
    }

    // With all 16 slots taken, the pulse is dropped.
    void Schedule(int controller, double dueTime, int durationMs, float amplitude) {
        for (Pending& p : pending_) {
            if (p.controller != kFree) continue;
            p = Pending{controller, dueTime, durationMs, amplitude};
            return;
        }
    }

    // The pads belong to the input system, which rumbles every connected one.
    static void Rumble(int /*controller*/, int durationMs, float amplitude) {
        const float a = std::clamp(amplitude, 0.f, 1.f);
        Input::Rumble(a, a, std::max(durationMs, Haptics::kMinRumbleMs));
    }

    HapticsRecord record;

  private:
    // Must differ from -1, which callers pass for the default controller.
    static constexpr int kFree = -2;
    struct Pending {
        int controller = kFree;
        double dueTime = 0;
        int durationMs = 0;
        float amplitude = 0;
    };

    std::array<Pending, 16> pending_{};
};

}  // namespace

void Haptics::Vibrate(int durationMs, float amplitude) {
    HapticsSystem& s = HapticsSystem::Get();
    HapticRequest r;
    r.kind = HapticRequest::Kind::Vibration;
    r.durationMs = std::max(0, durationMs);
    r.amplitude = std::clamp(amplitude, 0.f, 1.f);
    r.rumble = true;
    ++s.record.count;
    ++s.record.vibrations;
    s.record.last = r;
    // Zero length is recorded but not played, since Rumble would stretch it to 50 ms. The record
    // keeps the requested length.
    if (r.durationMs > 0) s.Rumble(-1, r.durationMs, r.amplitude);
}

void Haptics::Play(HapticPattern pattern, bool alsoRumble, int controller) {
    HapticsSystem& s = HapticsSystem::Get();
    HapticRequest r;
    r.kind = HapticRequest::Kind::Pattern;
    r.pattern = pattern;
    r.rumble = alsoRumble;
    // Sums up the pattern as its latest end and strongest pulse: Failure gives 240 + 60 = 300 ms
    // at 1.0.
    for (const HapticPulse& p : PatternPulses(pattern)) {
        r.durationMs = std::max(r.durationMs, p.startMs + p.durationMs);
        r.amplitude = std::max(r.amplitude, p.amplitude);
    }
    ++s.record.count;
    ++s.record.patterns;
    s.record.last = r;
    if (!alsoRumble) return;
    const double now = Time::UnscaledTimeExact();
    for (const HapticPulse& p : PatternPulses(pattern)) {
        if (p.startMs == 0) {
            s.Rumble(controller, p.durationMs, p.amplitude);
        } else {
            // Milliseconds become seconds here: Success schedules its second pulse at now + 0.11.
            s.Schedule(controller, now + p.startMs / 1000.0, p.durationMs, p.amplitude);
        }
    }
}

// The reference shows later requests too; copy it to keep a snapshot.
const HapticsRecord& Haptics::Recorded() {
    return HapticsSystem::Get().record;
}

void Haptics::ClearRecorded() {
    HapticsSystem::Get().record = HapticsRecord{};
}

}  // namespace dr
