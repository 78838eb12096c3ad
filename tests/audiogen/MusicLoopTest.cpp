// The background music loops for a whole run: whole bars, a sensible length, no jump at the join.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WavReader.hpp"
#include "music/Score.hpp"
#include "sequencer/AroundLoop.hpp"
#include "synth/PingPongDelay.hpp"

namespace {

TEST(MusicLoop, IsWholeBarsBetweenOneAndTwoMinutes) {
    const auto bytes = ReadFileBytes(std::string(DEEPRUN_AUDIO_DIR) + "/bgm.wav");
    ASSERT_TRUE(bytes);
    const WavData wav = ParseWav(*bytes);
    ASSERT_EQ(wav.problem, "");
    const double seconds = static_cast<double>(wav.Frames()) / wav.sampleRate;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
    const audiogen::Score score = audiogen::ComposeBgm();
    EXPECT_EQ(wav.Frames() % score.tempo.BarFrames(), 0u);
    EXPECT_EQ(wav.Frames(), score.LoopFrames());
}

// The step from the last sample back to the first must look like any other step of the music.
TEST(MusicLoop, JoinIsNoLargerThanAnOrdinaryStep) {
    const auto bytes = ReadFileBytes(std::string(DEEPRUN_AUDIO_DIR) + "/bgm.wav");
    ASSERT_TRUE(bytes);
    const WavData wav = ParseWav(*bytes);
    ASSERT_EQ(wav.problem, "");
    for (int c = 0; c < wav.channels; ++c) {
        const std::vector<float> x = wav.Channel(c);
        std::vector<float> steps;
        for (std::size_t i = 1; i < x.size(); ++i)
            steps.push_back(std::fabs(x[i] - x[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const float typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::fabs(x.front() - x.back()), typical) << "channel " << c;
        // The first and last few milliseconds carry sound: the join is not hidden by a fade.
        float head = 0.0f;
        float tail = 0.0f;
        for (std::size_t i = 0; i < 441; ++i) {
            head = std::max(head, std::fabs(x[i]));
            tail = std::max(tail, std::fabs(x[x.size() - 1 - i]));
        }
        EXPECT_GT(head, 0.01f);
        EXPECT_GT(tail, 0.01f);
    }
}

// An echo of a note near the loop's end must sound at its start, as it will when the loop repeats.
TEST(MusicLoop, EffectsCarryTheEndOfTheLoopIntoItsStart) {
    const std::size_t frames = 2000;
    audiogen::Mono send(frames, 0.0f);
    send[frames - 10] = 1.0f;
    audiogen::PingPongDelay echo(100, 0.5f, 8000.0);
    audiogen::Stereo out(frames);
    audiogen::ProcessAroundLoop(send, echo, 1.0f, out);
    // The dry impulse reappears, delayed 100 samples, 90 samples after the loop's start.
    EXPECT_NEAR(out.left[90], 1.0f, 1e-6f);
    EXPECT_NEAR(out.left[frames - 10], 0.0f, 1e-3f);
    // Its bounce lands on the right another 100 samples later.
    EXPECT_GT(std::fabs(out.right[190]), 0.4f);
}

}  // namespace
