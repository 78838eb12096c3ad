/*
 * Steers a run frame by frame: BeforeFrame checks the limits, delivers due input and requests a
 * due screenshot, and AfterFrame settles that capture. Both lists are walked once by an index that
 * only moves forward, so they must be in time order.
 */
#include "app/FrameLoop.hpp"

#include <algorithm>
#include <cstdio>

#include "app/UiPresser.hpp"
#include "platform/core/Application.hpp"
#include "platform/render/RenderSystem.hpp"

namespace {

constexpr double kDefaultHeadlessSeconds = 60.0;

}  // namespace

// Only a reference to the options is kept, so they must outlive the loop.
FrameLoop::FrameLoop(const Options& options, std::vector<InputEvent> script, bool endless)
    : options_(options), script_(std::move(script)), shots_(options.screenshots) {
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    // A frame limit wins over a time limit; an endless run with neither has no limit here.
    if (options.frames) {
        maxFrames_ = *options.frames;
    } else if (options.seconds) {
        maxSeconds_ = *options.seconds;
    } else if (!endless) {
        maxSeconds_ = kDefaultHeadlessSeconds;
    }
}

bool FrameLoop::BeforeFrame(double now, float delta) {
    if (dr::Application::quitRequested()) return false;
    if (maxFrames_ && frame_ >= *maxFrames_) return false;
    // Half a frame of slack so that "--seconds 2" at 60 Hz runs exactly 120 frames.
    if (maxSeconds_ && now + delta * 0.5 > *maxSeconds_) return false;
    ++frame_;
    // Event times are floats: 0.1f is slightly above 0.1, and the small slack still lets it fire
    // at 0.1.
    while (nextEvent_ < script_.size() && script_[nextEvent_].seconds <= now + 1e-6) {
        const InputEvent& e = script_[nextEvent_++];
        // Events after the quit are not delivered, even if due in this frame.
        if (e.verb == InputEvent::Verb::Quit) return false;
        InputHooks().Deliver(e);
    }
    // The frame that covers the asked moment is the one pictured.
    if (!capturing_ && nextShot_ < shots_.size() && shots_[nextShot_].seconds < now + delta) {
        dr::RenderSystem::Get().CaptureNextFrame(shots_[nextShot_].file);
        capturing_ = true;
        ++nextShot_;
    }
    return true;
}

void FrameLoop::AfterFrame() {
    if (!capturing_) return;
    auto& render = dr::RenderSystem::Get();
    // A capture still pending is looked at again after the next frame, and no other starts
    // meanwhile.
    if (render.capturePending()) return;
    capturing_ = false;
    if (!render.lastCaptureOk()) {
        ++failedShots_;
        std::fprintf(stderr, "deeprun: the screenshot %s could not be written\n",
                     shots_[nextShot_ - 1].file.c_str());
    }
}

bool FrameLoop::Finish(RunFigures figures) const {
    if (options_.reportFile.empty()) return true;
    std::string error;
    if (!WriteReport(options_.reportFile, BuildReport(figures), &error)) {
        std::fprintf(stderr, "deeprun: cannot write the report: %s\n", error.c_str());
        return false;
    }
    return true;
}
