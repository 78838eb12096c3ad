#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/Resources.hpp"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kBuildRoots = {DEEPRUN_BINARY_DIR "/assets",
                                              DEEPRUN_SOURCE_DIR "/assets"};

// A prefix laid out as an install: prefix/games holds the program.
class ResourceRoots : public ::testing::Test {
  protected:
    void SetUp() override {
        prefix_ = fs::temp_directory_path() / ("deeprun_roots_" + std::to_string(::getpid()));
        fs::remove_all(prefix_);
        fs::create_directories(prefix_ / "games");
        saved_ = dr::Resources::Roots();
    }
    void TearDown() override {
        dr::Resources::SetRoots(saved_);
        fs::remove_all(prefix_);
    }
    fs::path Data() const { return prefix_ / "share/games/deeprun"; }

    fs::path prefix_;
    std::vector<std::string> saved_;
};

TEST_F(ResourceRoots, AnInstalledProgramReadsOnlyTheDataBesideIt) {
    fs::create_directories(Data() / "Table");
    std::ofstream(Data() / "Table/mission.txt") << "cipher text";
    // The program's folder comes with a trailing slash from SDL; a plain path works as well.
    for (const auto& folder : {(prefix_ / "games/").string(), (prefix_ / "games").string()}) {
        EXPECT_EQ(dr::Resources::DefaultRoots(folder), std::vector<std::string>{Data().string()})
            << folder;
    }
    dr::Resources::SetRoots(dr::Resources::DefaultRoots((prefix_ / "games/").string()));
    EXPECT_EQ(dr::Resources::Find("Table/mission"), (Data() / "Table/mission.txt").string());
    EXPECT_EQ(dr::Resources::SourceFolder(), Data().string());
}

TEST_F(ResourceRoots, WithoutAnInstalledDataFolderTheBuildFoldersAreUsed) {
    const auto games = (prefix_ / "games/").string();
    EXPECT_EQ(dr::Resources::DefaultRoots(games), kBuildRoots);
    fs::create_directories(Data().parent_path());
    std::ofstream(Data()) << "a file, not a folder";
    EXPECT_EQ(dr::Resources::DefaultRoots(games), kBuildRoots);
    EXPECT_EQ(dr::Resources::DefaultRoots(""), kBuildRoots);
}

TEST_F(ResourceRoots, ProgramsInTheBuildTreeUseTheBuildFolders) {
    // This test program lives in the build tree, like the game and every other test.
    EXPECT_EQ(saved_, kBuildRoots);
}

}  // namespace
