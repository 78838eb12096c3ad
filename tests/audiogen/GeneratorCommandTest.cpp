// The command line the build runs: all clips or named ones into a folder; clear failures.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "WavReader.hpp"

namespace {

// Returns the command's exit code, or -1 when it did not exit normally, for instance when a signal
// ended it. The line goes through a shell, so callers quote paths themselves.
int RunGenerator(const std::string& arguments) {
    const std::string command =
        std::string("\"") + DEEPRUN_AUDIO_GENERATOR + "\" " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GeneratorCommand, WritesOnlyTheNamedClipsAndRejectsUnknownNames) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("deeprun_audiogen_cli_" + std::to_string(::getpid()));
    // Clears leftovers of an earlier process with the same id. The folder is then absent, so the
    // generator has to create it.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(RunGenerator("\"" + folder.string() + "\" click coin_pickup_1"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "click.wav"));
    EXPECT_TRUE(std::filesystem::exists(folder / "coin_pickup_1.wav"));
    EXPECT_FALSE(std::filesystem::exists(folder / "bgm.wav"));
    const auto bytes = ReadFileBytes((folder / "click.wav").string());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(ParseWav(*bytes).problem, "");

    // An unknown clip name and a missing folder argument both end in code 2, while --list succeeds
    // without a folder.
    EXPECT_EQ(RunGenerator("\"" + folder.string() + "\" no_such_clip"), 2);
    EXPECT_EQ(RunGenerator(""), 2);
    EXPECT_EQ(RunGenerator("--list"), 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
