// What the player earned survives a hostile start: a second program on the same folder, files
// that are JSON but no profile, files that cannot be written or read, out-of-range values,
// leftovers of killed saves, and the debug flag's own plain save. Each through the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.hpp"
#include "core/UtilCryption.hpp"

// POSIX leaves the declaration of this variable to the program. Spawn hands it to posix_spawn so
// that the child inherits the environment of the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using scenario::Deeprun;

// A profile as this game writes it, with the given coins and submarine members.
std::string ProfileJson(long long coin, const std::string& submarineGroup,
                        const std::string& projectiles = "{}") {
    // The group and the projectiles are pasted in as raw JSON and the coin as a plain number, all
    // unchecked. That lets a test plant values such as a coin of -7 or an amount of -40.
    return R"({"ver":0,"stagePlay":{"lastScore":0.0,"bestScore":0.0},"projectiles":)" +
           projectiles + R"(,"submarineGroup":)" + submarineGroup + R"(,"coin":)" +
           std::to_string(coin) + R"(,"missionGroup":{"missionDatas":{}},"isRightHandUI":true})";
}

// A consistent group: the selected id 1 is also among the owned submarines, so nothing in it calls
// for a repair.
constexpr const char* kOwnsOne = R"({"selectMarineId":1,"submarines":{"1":{"id":1}}})";

// Counts lines and not occurrences: a line that holds the fragment twice still counts once.
std::size_t Lines(const std::string& text, const std::string& fragment) {
    std::size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

// Plants and inspects save files in the "data" folder directly, with the game's own encryption,
// and runs the program on that folder in between. A test can thus set up any state on disk before
// a start and see what the program made of it.
class SaveSafety : public scenario::ScratchFolder {
  protected:
    // The folder has to exist before the program first runs, because most tests put files into it
    // beforehand.
    void SetUp() override {
        ScratchFolder::SetUp();
        fs::create_directories(Path("data"));
    }
    std::string Data(const std::string& name = "") const {
        return name.empty() ? Path("data") : Path("data") + "/" + name;
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // a program started next reads all of it.
    void WriteSave(const std::string& name, const std::string& profileJson) const {
        std::ofstream(Data(name), std::ios::binary) << UtilCryption::Encrypt(profileJson);
    }
    // Nothing here throws on a bad file: text that cannot be decrypted gives a null value, and
    // decrypted text that is not JSON gives a discarded one. The comparison in the test then fails
    // with a message.
    json ReadSave(const std::string& name) const {
        std::ifstream in(Data(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto plain = UtilCryption::Decrypt(text.str());
        if (!plain) return json();
        return json::parse(*plain, nullptr, false);
    }
    scenario::Run Game(const std::string& args, const std::string& env = "") const {
        return Deeprun("--headless --data-dir " + Data() + " " + args, env);
    }
    // A directory is listed in no particular order, so the names are sorted before a test compares
    // them with a fixed list.
    std::vector<std::string> Named(const std::string& fragment) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Data())) {
            const auto name = e.path().filename().string();
            if (name.find(fragment) != std::string::npos) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Starts the program without waiting for it.
pid_t Spawn(const std::vector<std::string>& args) {
    // The array only borrows its pointers: binary and args must stay alive until posix_spawn
    // returns. The closing null marks the end of the arguments.
    std::vector<char*> argv;
    const std::string binary = std::string(DEEPRUN_BINARY_DIR) + "/deeprun";
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child outlives this call and nobody reads its output, so both its streams go to
    // /dev/null and stay out of the test's own output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns an error number and does not throw. Any failure is turned into -1, which
    // callers test for before they wait on or kill the process.
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

TEST_F(SaveSafety, ASecondProgramOnTheSameDataFolderStopsWithOneLineAndTheFirstPlaysOn) {
    const pid_t first = Spawn(
        {"--headless", "--autoplay", "--skip-title", "--seconds", "3000", "--data-dir", Data()});
    ASSERT_GT(first, 0);
    // The first program has started once its first-time profile is on disk.
    for (int i = 0; i < 400 && !fs::exists(Data("zzzz_False.txt")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // The loop above gives up after 400 waits of 25 ms, about 10 s. Going on without the profile
    // could let the second program start before the first has taken the folder.
    ASSERT_TRUE(fs::exists(Data("zzzz_False.txt")));

    auto second = Game("--frames 5");
    EXPECT_EQ(second.exitCode, 1) << second.out;
    EXPECT_NE(second.out.find("another Deep Run is using " + Data()), std::string::npos)
        << second.out;
    EXPECT_EQ(std::count(second.out.begin(), second.out.end(), '\n'), 1) << second.out;

    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running and its pid once it has
    // ended.
    EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first program plays on";
    // SIGKILL cannot be caught, so the first program gets no chance to tidy up after itself.
    kill(first, SIGKILL);
    // Waiting for the killed child makes sure it is gone before the third program tries the same
    // folder.
    waitpid(first, &status, 0);
    // The lock goes with the program, even a killed one.
    auto third = Game("--frames 5");
    EXPECT_EQ(third.exitCode, 0) << third.out;
}

TEST_F(SaveSafety, JsonThatIsNoProfileOfThisGameIsKeptAsideAndTheBackupRead) {
    // Each of these is valid JSON that decrypts properly: nothing at all, a coin without a
    // version, and a version and coin without the other members. Parsing alone would therefore
    // accept them.
    for (const char* notAProfile : {"{}", R"({"coin":3})", R"({"ver":0,"coin":3})"}) {
        SCOPED_TRACE(notAProfile);
        // Every round starts from an empty folder; otherwise the copies set aside would pile up
        // and the expected number 1 would be wrong from the second round on.
        fs::remove_all(Data());
        fs::create_directories(Data());
        WriteSave("zzzz_False.txt", notAProfile);
        WriteSave("zzzz_False.backup.txt", ProfileJson(500, kOwnsOne));
        auto r = Game("--frames 120 --skip-title");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        // The 500 exists only in the backup, so finding it in the main file shows that the backup
        // was read and then written back.
        EXPECT_EQ(ReadSave("zzzz_False.txt")["coin"], 500) << r.out;
        EXPECT_EQ(ReadSave("zzzz_False.backup.txt")["coin"], 500);
        EXPECT_EQ(Named(".damaged-"), std::vector<std::string>{"zzzz_False.damaged-1.txt"});
        EXPECT_EQ(Lines(r.out, "not a profile this game wrote"), 1u) << r.out;
    }
}

TEST_F(SaveSafety, WhenTheMainFileCannotBeWrittenTheBackupKeepsTheCoins) {
    fs::create_directories(Data("zzzz_False.txt"));  // a folder where the file should be
    auto r = Game("--seconds 60 --seed 3 --autoplay --skip-title --report " + Path("r.json"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The report gives the coins held at the end of the run. The backup must equal them exactly,
    // so even the last save has to reach it although the main file fails each time.
    const int coins = ReadJson("r.json")["profile"]["coin"].get<int>();
    ASSERT_GT(coins, 0);
    EXPECT_EQ(ReadSave("zzzz_False.backup.txt")["coin"], coins);
    EXPECT_NE(r.out.find("[error] DataManager: saving failed:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(Data("zzzz_False.txt")), std::string::npos) << r.out;
}

TEST_F(SaveSafety, ValuesOutOfRangeAreRepairedOnReadingAndCoinsStopAtTheMaximum) {
    // The coin is at the limit but valid. Submarine 3 is selected but not owned, 99 is owned under
    // an id the game is expected not to know, and projectile 1 has a negative amount.
    WriteSave(
        "zzzz_False.txt",
        ProfileJson(INT_MAX, R"({"selectMarineId":3,"submarines":{"2":{"id":2},"99":{"id":99}}})",
                    R"({"1":{"id":1,"amount":-40},"2":{"id":2,"amount":5}})"));
    auto r = Game("--seconds 60 --seed 3 --autoplay --skip-title --report " + Path("r.json"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const json report = ReadJson("r.json");
    // One coin added to INT_MAX would overflow an int, so the total has to stay where it is
    // through a whole run of pickups.
    EXPECT_EQ(report["profile"]["coin"], INT_MAX) << "coins were picked up: " << report["saves"];
    const json saved = ReadSave("zzzz_False.txt");
    EXPECT_EQ(saved["coin"], INT_MAX);
    EXPECT_GE(saved["projectiles"]["1"]["amount"].get<int>(), 0);
    EXPECT_EQ(saved["submarineGroup"]["selectMarineId"], 2) << "an owned submarine flies";
    EXPECT_TRUE(saved["submarineGroup"]["submarines"].contains("99")) << "kept for a newer game";
    // Two lines match the two values that had to change, the amount of -40 and the selection of 3.
    // Keeping submarine 99 is no repair.
    EXPECT_EQ(Lines(r.out, "[warning] Profile:"), 2u) << r.out;

    // Here the only owned submarine is 99, so no usable one is left to fall back on and the
    // selection has to become 1. With the coin of -7 that again makes two repairs.
    WriteSave("zzzz_False.txt",
              ProfileJson(-7, R"({"selectMarineId":99,"submarines":{"99":{"id":99}}})"));
    // The first run left a backup with good values; without it, the second start has only the
    // planted file to go by.
    fs::remove(Data("zzzz_False.backup.txt"));
    auto negative = Game("--frames 30 --report " + Path("n.json"));
    ASSERT_EQ(negative.exitCode, 0) << negative.out;
    EXPECT_EQ(ReadJson("n.json")["profile"]["coin"], 0);
    EXPECT_EQ(ReadSave("zzzz_False.txt")["submarineGroup"]["selectMarineId"], 1);
    EXPECT_EQ(Lines(negative.out, "[warning] Profile:"), 2u) << negative.out;
}

TEST_F(SaveSafety, ASaveThatMayNotBeReadIsLeftAloneAndTheProgramSaysWhy) {
    if (::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "no setpriv";
    // The encrypted text is kept so that the file can be compared byte for byte after the run.
    const std::string content = UtilCryption::Encrypt(ProfileJson(321, kOwnsOne));
    std::ofstream(Data("zzzz_False.txt"), std::ios::binary) << content;
    ::chmod(Data().c_str(), 0777);
    ::chmod(Data("zzzz_False.txt").c_str(), 0);
    // Root reads everything: the program runs as "nobody" for this.
    auto r = Game("--frames 30", "setpriv --reuid=65534 --regid=65534 --clear-groups");
    // The program has to stop here: playing on with a new profile would lead to a save over one
    // that may be perfectly good.
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("cannot read " + Data("zzzz_False.txt") + ": Permission denied"),
              std::string::npos)
        << r.out;
    ::chmod(Data("zzzz_False.txt").c_str(), 0644);
    std::ifstream in(Data("zzzz_False.txt"), std::ios::binary);
    std::stringstream after;
    after << in.rdbuf();
    EXPECT_EQ(after.str(), content) << "the file is as it was";
    // The folder itself is open to everyone, so the program could have written a copy or a backup.
    // That neither is there shows it left the folder alone.
    EXPECT_TRUE(Named(".damaged-").empty());
    EXPECT_FALSE(fs::exists(Data("zzzz_False.backup.txt")));
}

TEST_F(SaveSafety, HeadlessProblemsWithTheSaveAreOnStderrAndARepeatedErrorIsSaidOnce) {
    std::ofstream(Data("zzzz_False.txt")) << "not a save at all";
    auto damaged = Game("--frames 30");
    ASSERT_EQ(damaged.exitCode, 0) << damaged.out;
    EXPECT_EQ(Lines(damaged.out, "[warning] SaveFile: zzzz_False.txt cannot be read"), 1u)
        << damaged.out;

    // Folders now stand in place of both the main file and the backup, so no save of this run can
    // succeed.
    fs::remove_all(Data());
    fs::create_directories(Data("zzzz_False.txt"));
    fs::create_directories(Data("zzzz_False.backup.txt"));
    auto unsaved = Game("--seconds 60 --seed 3 --autoplay --skip-title --report " + Path("r.json"));
    ASSERT_EQ(unsaved.exitCode, 0) << unsaved.out;
    const json report = ReadJson("r.json");
    // The report counts each failed save, while the output shows the message once and a single
    // line with the number of repeats.
    ASSERT_GT(report["log"]["error"].get<int>(), 3) << "every coin's save failed";
    EXPECT_EQ(Lines(unsaved.out, "[error] DataManager: saving failed"), 1u)
        << "once, then how often it came back:\n"
        << unsaved.out;
    EXPECT_EQ(Lines(unsaved.out, "(repeated "), 1u) << unsaved.out;
}

TEST_F(SaveSafety, LeftoversOfKilledSavesGoAndOnlyTheNewestDamagedCopiesStay) {
    std::ofstream(Data("zzzz_False.txt")) << "damaged";
    std::ofstream(Data("zzzz_False.txt.tmp")) << "half a save";
    std::ofstream(Data("zzzz_False.backup.txt.tmp")) << "half a save";
    // Copies 1 to 6 are already there, each holding its own number, so that the new copy can be
    // told apart by its content.
    for (int n = 1; n <= 6; ++n)
        std::ofstream(Data("zzzz_False.damaged-" + std::to_string(n) + ".txt")) << n;
    auto r = Game("--frames 30");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(Named(".tmp").empty());
    // The new copy takes the next number, 7, and does not fill a gap. Of the seven copies the five
    // newest stay, so 1 and 2 go.
    EXPECT_EQ(Named(".damaged-"),
              (std::vector<std::string>{"zzzz_False.damaged-3.txt", "zzzz_False.damaged-4.txt",
                                        "zzzz_False.damaged-5.txt", "zzzz_False.damaged-6.txt",
                                        "zzzz_False.damaged-7.txt"}));
    // The content shows that copy 7 really is the save just set aside, since the planted copies
    // hold only digits.
    std::ifstream newest(Data("zzzz_False.damaged-7.txt"));
    std::string kept;
    newest >> kept;
    EXPECT_EQ(kept, "damaged");
}

TEST_F(SaveSafety, DebugWritesAnIndentedPlainSaveReadsThePlainTablesAndLogs) {
    // The source assets alone: plain tables only, no encrypted ones.
    const std::string env = "DEEPRUN_ASSETS=" + std::string(DEEPRUN_SOURCE_DIR) + "/assets";
    auto debug = Game("--debug --frames 120 --skip-title --report " + Path("d.json"), env);
    ASSERT_EQ(debug.exitCode, 0) << debug.out;
    EXPECT_FALSE(fs::exists(Data("zzzz_False.txt")));
    std::ifstream in(Data("zzzz_True.txt"));
    std::stringstream text;
    text << in.rdbuf();
    // rfind with position 0 matches at the very start only, so this is a test for a prefix. It
    // holds only if the file is plain text, indented by two spaces, with the version first.
    EXPECT_EQ(text.str().rfind("{\n  \"ver\": 0,\n", 0), 0u) << text.str();
    const json saved = json::parse(text.str(), nullptr, false);
    EXPECT_EQ(saved["submarineGroup"]["submarines"].size(), 1u);
    EXPECT_EQ(ReadJson("d.json")["profile"]["missions"].size(), 3u) << "the mission table read";
    EXPECT_EQ(Lines(debug.out, "the table resource"), 0u) << debug.out;
    EXPECT_EQ(Lines(debug.out, "[info] DataManager: a first-time profile was saved"), 1u)
        << debug.out;

    // Without the flag the same folder has no tables to read, and the debug log is silent.
    auto shipped = Game("--frames 120 --skip-title", env);
    EXPECT_GE(Lines(shipped.out, "the table resource"), 1u) << shipped.out;
    EXPECT_EQ(Lines(shipped.out, "[info]"), 0u) << shipped.out;
    EXPECT_TRUE(fs::exists(Data("zzzz_False.txt")));
}

}  // namespace
