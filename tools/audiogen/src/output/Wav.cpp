/*
 * Turns a clip into the bytes of a WAV file and puts them on disk. The encoder builds the whole
 * file in memory by appending fields in their fixed order through the small Put helpers, so no
 * field can be moved or left out without shifting what follows. The writer then saves those bytes
 * under a temporary name and renames them into place.
 */
#include "output/Wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace audiogen {
namespace {

// Lowest byte first, as RIFF requires on any host: 0x12345678 is stored as 78 56 34 12.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Clip& clip, int sampleRate) {
    const auto channels = static_cast<std::uint16_t>(clip.channels);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36 header bytes plus the
    // data.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float x : clip.samples) {
        // Scaling by 32767 keeps both ends symmetric: 0.5 becomes 16384, and -1 becomes -32767, so
        // -32768 does not occur.
        const long value = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return out;
}

bool WriteWavFile(const std::string& path, const Clip& clip, std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeWav(clip);
    // Same directory as the target, so the rename does not have to cross file systems.
    const std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = "cannot create " + temp;
            return false;
        }
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temp, path, code);
    if (code) {
        error = "cannot rename " + temp + " to " + path + ": " + code.message();
        // Reuses `code`, so the message above has to be built first.
        std::filesystem::remove(temp, code);
        return false;
    }
    return true;
}

}  // namespace audiogen
