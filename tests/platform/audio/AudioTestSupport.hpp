/*
 * Gives audio tests a freshly reset world and a scratch folder of their own, plus helpers that
 * build WAV images as bytes. The Put functions append to a byte vector in little-endian order,
 * MakeWav chains them into a complete file image in memory, and WriteFile stores such an image in
 * the folder and returns its path. The folder exists only between SetUp and TearDown, so files
 * must be written and read within the test body.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"

// An empty world at time 0, and a scratch folder for sound files.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        // The folder is named after the running test, so this works only while a test is current.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("deeprun_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        dr::World::Get().Reset();
        std::error_code ec;
        // The error_code overload reports a failure through ec instead of throwing, so a leftover
        // file does not fail the test here.
        std::filesystem::remove_all(dir_, ec);
    }
    static void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(dt);
    }
    std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = (dir_ / name).string();
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the caller gets the path and opens the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path dir_;
};

inline void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A 16-bit PCM WAV of silence. extraChunk puts an odd-sized chunk before "data".
inline std::vector<std::uint8_t> MakeWav(int rate, int channels, std::uint32_t frames,
                                         bool extraChunk = false) {
    // Two bytes per sample: 100 stereo frames give 100 * 2 * 2 = 400 bytes.
    const std::uint32_t dataBytes = frames * 2u * static_cast<std::uint32_t>(channels);
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    PutU32(b, 0);  // readers must not rely on the RIFF size
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, 1);
    PutU16(b, static_cast<std::uint16_t>(channels));
    PutU32(b, static_cast<std::uint32_t>(rate));
    PutU32(b, static_cast<std::uint32_t>(rate * channels * 2));
    PutU16(b, static_cast<std::uint16_t>(channels * 2));
    PutU16(b, 16);
    if (extraChunk) {
        PutTag(b, "LIST");
        // The size field says 3 while 4 bytes follow, because RIFF pads chunks to an even length.
        // A reader that skips only 3 bytes lands on the pad byte instead of "data".
        PutU32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size plus its pad byte
    }
    PutTag(b, "data");
    PutU32(b, dataBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}
