#pragma once
// Runs the real deeprun program in a shell and keeps what it printed; each test gets a scratch
// folder of its own for data folders, scripts and reports.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace scenario {

struct Run {
    int exitCode = -1;
    std::string out;  // standard output and error
};

// `env` goes in front of the command ("SDL_VIDEODRIVER=dummy", "env -u DISPLAY").
inline Run Deeprun(const std::string& args, const std::string& env = "") {
    const std::string cmd =
        env + " " + std::string(DEEPRUN_BINARY_DIR) + "/deeprun " + args + " 2>&1";
    Run r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("deeprun-scenario-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    nlohmann::json ReadJson(const std::string& name) const {
        std::ifstream in(Path(name));
        return nlohmann::json::parse(in, nullptr, false);
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name)) << text;
    }
    std::filesystem::path dir;
};

}  // namespace scenario
