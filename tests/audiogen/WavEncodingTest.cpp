// The encoder's own edge cases: rounding, clamping of overshoots, the file written whole.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "WavReader.hpp"
#include "output/Wav.hpp"

namespace {

// The scale is 32767 on both sides of zero: 0.5 gives 16383.5 and rounds to 16384, -0.25 gives
// -8191.75 and rounds to -8192, and 1e-5 gives about 0.33 and rounds to 0. Overshoots stop at plus
// or minus 32767.
TEST(WavEncoding, RoundsAndClampsSamples) {
    struct Case {
        float in;
        std::int16_t out;
    };
    const Case cases[] = {{0.0f, 0},     {1.0f, 32767},   {-1.0f, -32767}, {0.5f, 16384},
                          {2.0f, 32767}, {-3.0f, -32767}, {1e-5f, 0},      {-0.25f, -8192}};
    audiogen::Clip clip;
    for (const Case& c : cases)
        clip.samples.push_back(c.in);
    const WavData wav = ParseWav(audiogen::EncodeWav(clip));
    ASSERT_EQ(wav.problem, "");
    // Must hold before the loop, which indexes both arrays by the same i.
    ASSERT_EQ(wav.samples.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(wav.samples[i], cases[i].out) << "input " << cases[i].in;
}

// Four interleaved samples in two channels make two frames. A clip without samples still has to
// produce the full 44-byte header, with a data size of 0.
TEST(WavEncoding, StereoFramesAndEmptyClipsHaveValidHeaders) {
    audiogen::Clip stereo{"s", 2, {0.1f, -0.1f, 0.2f, -0.2f}};
    const WavData two = ParseWav(audiogen::EncodeWav(stereo));
    ASSERT_EQ(two.problem, "");
    EXPECT_EQ(two.channels, 2);
    EXPECT_EQ(two.Frames(), 2u);

    const WavData empty = ParseWav(audiogen::EncodeWav(audiogen::Clip{"e", 1, {}}));
    EXPECT_EQ(empty.problem, "");
    EXPECT_EQ(empty.Frames(), 0u);
}

TEST(WavEncoding, WritingLeavesNoTemporaryAndReportsAnUnwritableFolder) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("deeprun_audiogen_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "x.wav").string();
    std::string error;
    ASSERT_TRUE(audiogen::WriteWavFile(path, audiogen::Clip{"x", 1, {0.5f}}, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(path));
    // The path plus ".tmp" must be gone once the write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // The parent folders do not exist, so the writer must return false and fill in the error
    // instead of creating them.
    EXPECT_FALSE(audiogen::WriteWavFile((folder / "no" / "such" / "x.wav").string(),
                                        audiogen::Clip{"x", 1, {0.5f}}, error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
