// Saves the profile in a loop, one coin more each time, and reports every completed save on
// stdout ("saved <coins>"), so a test can kill it at any moment and check what survived.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "profile/SaveFile.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: deeprun-save-loop DATA_DIR [START_COIN]\n");
        return 2;
    }
    dr::Log::SetEcho(false);
    dr::Files::SetDataFolder(argv[1]);
    SaveFile file = SaveFile::ForGame();
    User user;
    if (auto loaded = file.Load(); loaded.status == SaveFile::LoadStatus::Loaded ||
                                   loaded.status == SaveFile::LoadStatus::FromBackup) {
        user = std::move(loaded.user);
    } else {
        user.submarineGroup.AddSubmarine(1);
    }
    if (argc > 2) user.coin = std::atoi(argv[2]);
    // Some missions and ammunition so the file has its usual size.
    user.SetProjectileAmount(1, 250);
    user.SetProjectileAmount(2, 12);
    for (;;) {
        ++user.coin;
        user.stagePlay.lastScore = static_cast<float>(user.coin) * 1.5f;
        std::string error;
        if (!file.Save(user, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("saved %d\n", user.coin);
        std::fflush(stdout);
    }
}
