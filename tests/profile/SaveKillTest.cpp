// A process that saves in a loop is killed at random moments: every time, what is on disk
// reads back as a profile holding at least the coins of the last save that completed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "ProfileTestSupport.hpp"
#include "profile/SaveFile.hpp"

namespace {

namespace fs = std::filesystem;

// A pid of -1 means that the pipe or the fork failed. Nothing here cleans up by itself: the holder
// has to close out and wait for pid.
struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
};

// The child's standard output becomes the write end of the pipe before it turns into the save loop
// program. The parent closes its own write end, as otherwise its reads would never meet the end of
// the file after the child dies. Exit code 127 marks a program that could not be started.
Child StartSaveLoop(const std::string& dir) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(DEEPRUN_SAVE_LOOP, DEEPRUN_SAVE_LOOP, dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, ::fdopen(fds[0], "r")};
}

TEST(SaveKill, EverySaveSurvivesAKillAtAnyMoment) {
    const std::string dir = profile_test::MakeTempDir("kill");
    ASSERT_FALSE(dir.empty());
    dr::Files::SetDataFolder(dir);
    const bool debug = GlobalApp::isDebug;
    GlobalApp::isDebug = false;

    // The fixed seed repeats the choices, but where in a save the kill lands still depends on the
    // timing of the two processes.
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<int> linesBeforeKill(0, 4);
    std::uniform_int_distribution<int> microsBeforeKill(0, 1500);
    // Kept across all rounds: each new process works on the folder the last one left, so the coins
    // on disk may not drop below this in any later round.
    int lastCompleted = 0;
    int kills = 0;
    const auto start = std::chrono::steady_clock::now();
    for (; kills < 200; ++kills) {
        Child child = StartSaveLoop(dir);
        ASSERT_GT(child.pid, 0);
        ASSERT_TRUE(child.out);
        char line[64];
        // Waits for up to four reported saves; a child that ends early closes the pipe and so ends
        // the loop too.
        for (int n = linesBeforeKill(rng); n > 0 && std::fgets(line, sizeof(line), child.out);
             --n) {
            int coin = 0;
            if (std::sscanf(line, "saved %d", &coin) == 1) lastCompleted = coin;
        }
        ::usleep(static_cast<useconds_t>(microsBeforeKill(rng)));
        ::kill(child.pid, SIGKILL);
        // Saves reported before the kill landed also completed.
        while (std::fgets(line, sizeof(line), child.out)) {
            int coin = 0;
            if (std::sscanf(line, "saved %d", &coin) == 1) lastCompleted = coin;
        }
        std::fclose(child.out);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        // The child may have ended by itself with 0 before the signal came. Any other exit code,
        // such as 127, fails here.
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "the save loop failed on its own";

        if (lastCompleted == 0) continue;  // killed before its first save
        const auto loaded = SaveFile(dir + "/zzzz_False.txt", false).Load();
        // A profile from the backup counts as well, but the coin check below still demands that it
        // is no older than the last reported save.
        ASSERT_TRUE(loaded.status == SaveFile::LoadStatus::Loaded ||
                    loaded.status == SaveFile::LoadStatus::FromBackup)
            << "kill " << kills;
        // More coins are allowed: a save can be complete on disk before its line is printed, so
        // after "saved 57" the file may already hold a later count.
        ASSERT_GE(loaded.user.coin, lastCompleted) << "kill " << kills;
        ASSERT_EQ(loaded.user.GetProjectileAmount(1), 250);
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << "a torn file was found: " << entry.path();
    }
    EXPECT_EQ(kills, 200);
    // Over 200 rounds this means the count grew by more than one per round on average, so the test
    // cannot pass by skipping most rounds as too early.
    EXPECT_GT(lastCompleted, 200);
    RecordProperty("seconds", static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(
                                                   std::chrono::steady_clock::now() - start)
                                                   .count()));
    GlobalApp::isDebug = debug;
    fs::remove_all(dir);
}

}  // namespace
