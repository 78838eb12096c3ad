// The cipher tool as designers and support engineers run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ProfileTestSupport.hpp"
#include "profile/ProfileJson.hpp"

namespace {

namespace fs = std::filesystem;

// An exitCode of -1 means that the tool could not be started or did not exit normally.
struct Result {
    int exitCode;
    std::string output;
};

Result RunTool(const std::string& args) {
    // A shell splits args into words. Joining stderr to stdout lets one string hold both the
    // results and the error messages.
    const std::string command = std::string(DEEPRUN_CIPHER_TOOL) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string output;
    char buffer[512];
    // fread returns 0 at the end of the output, which ends the loop. Appending by count keeps zero
    // bytes.
    while (std::size_t n = std::fread(buffer, 1, sizeof(buffer), pipe))
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    // The wait status is not the exit code itself and must be unpacked. The -1 matches none of the
    // codes the tests expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class CipherTool : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = profile_test::MakeTempDir("cipher"); }
    void TearDown() override { fs::remove_all(dir_); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A file of the
    // same name is replaced.
    std::string Put(const std::string& name, const std::string& content) {
        const std::string path = dir_ + "/" + name;
        EXPECT_TRUE(dr::Files::WriteText(path, content));
        return path;
    }
    std::string dir_;
};

// Checks the tool against the library: what the tool encrypts, UtilCryption must decrypt. The
// decrypted output is compared whole, so even an added line break would fail.
TEST_F(CipherTool, EncryptsAndDecryptsSaveFilesAndTables) {
    User user;
    user.coin = 555;
    user.submarineGroup.AddSubmarine(1);
    const std::string json = ProfileJson::Write(user, false);
    const std::string plain = Put("profile.json", json);
    const std::string encrypted = dir_ + "/zzzz_False.txt";

    ASSERT_EQ(RunTool("encrypt " + plain + " -o " + encrypted).exitCode, 0);
    EXPECT_EQ(UtilCryption::Decrypt(dr::Files::ReadText(encrypted).value_or("")), json);
    const Result decrypted = RunTool("decrypt " + encrypted);
    EXPECT_EQ(decrypted.exitCode, 0);
    EXPECT_EQ(decrypted.output, json);

    const Result check = RunTool("check " + encrypted);
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_NE(check.output.find("profile: OK, coins 555"), std::string::npos) << check.output;
}

// Names and contents vary together, and check has to accept plain JSON as well as encrypted
// tables. Only the submarine row is a healthy file.
TEST_F(CipherTool, CheckSaysWhatIsWrong) {
    const struct {
        const char* name;
        std::string content;
        int exitCode;
        const char* says;
    } cases[] = {
        {"mission.json", R"([{"Id": 1}, {"Id": 1}])", 1, "appears twice"},
        {"mission.json", R"([{"Id": 1, "condition": "Flying"}])", 1, "unknown value"},
        {"submarine.txt", UtilCryption::Encrypt(R"([{"Id": 1, "hp": 100}])"), 0,
         "table: OK, 1 rows"},
        {"zzzz_False.txt", UtilCryption::Encrypt(R"({"coin": "lots"})"), 1, "\"coin\""},
        {"zzzz_False.txt", "bm90IGEgc2F2ZQ==", 1, "not JSON"},
        {"zzzz_False.txt", "", 1, "empty"},
        {"odd.json", "42", 1, "neither a profile"},
    };
    // Several cases share a file name, so the tool has to run before the next Put replaces the
    // file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(": ") + c.says);
        const Result result = RunTool("check " + Put(c.name, c.content));
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
    }
    // Unreadable or missing input gives 1, while wrong arguments give 2.
    EXPECT_EQ(RunTool("decrypt " + Put("plain.txt", "not encrypted")).exitCode, 1);
    EXPECT_EQ(RunTool("decrypt " + dir_ + "/does-not-exist").exitCode, 1);
}

// The named files do not exist in the test's folder, and the expected code is still 2: arguments
// are judged before files are opened.
TEST_F(CipherTool, BadArgumentsGetUsageAndExitCodeTwo) {
    for (const char* args :
         {"", "encrypt", "shred file.txt", "encrypt a b", "encrypt a -o", "check a -o out.txt"}) {
        const Result result = RunTool(args);
        EXPECT_EQ(result.exitCode, 2) << args;
        EXPECT_NE(result.output.find("usage:"), std::string::npos) << args;
    }
    // Help that was asked for is a success, unlike the usage text shown after a mistake.
    EXPECT_EQ(RunTool("--help").exitCode, 0);
}

}  // namespace
