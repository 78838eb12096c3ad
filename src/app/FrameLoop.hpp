#pragma once
// What the headless and the windowed loop share: the scripted input due at a moment, the
// screenshots due at a moment, when to stop, and the figures of the report.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/InputScript.hpp"
#include "app/Options.hpp"
#include "app/Report.hpp"

class FrameLoop {
  public:
    FrameLoop(const Options& options, std::vector<InputEvent> script, bool endless);

    // Before the frame that starts at real time `now` and lasts `delta`: delivers the script's
    // events that are due and asks for the screenshots that fall in the frame. False when the
    // run should stop (the script quit, the program asked to quit, or the time is up).
    bool BeforeFrame(double now, float delta);
    // After the frame: notes the outcome of a screenshot taken in it.
    void AfterFrame();

    // Screenshots that could not be written.
    int failedScreenshots() const { return failedShots_; }
    // Writes the report if one was asked for; false (with a message on stderr) on failure.
    bool Finish(RunFigures figures) const;

  private:
    const Options& options_;
    std::vector<InputEvent> script_;
    std::size_t nextEvent_ = 0;
    std::vector<ScreenshotRequest> shots_;
    std::size_t nextShot_ = 0;
    bool capturing_ = false;
    int failedShots_ = 0;
    std::optional<std::uint64_t> maxFrames_;
    std::optional<double> maxSeconds_;
    std::uint64_t frame_ = 0;
};
